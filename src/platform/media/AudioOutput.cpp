/*
 * Buffers sound starts between takes and publishes itself as the world's service, which is how
 * sources find it.
 */
#include "platform/media/AudioOutput.h"

#include "platform/core/World.h"

namespace Media {

AudioOutput::AudioOutput(Core::World& world) : _world(&world) { world.SetService<AudioOutput>(this); }

AudioOutput::~AudioOutput() {
    // Another feed may have taken over as the service since, and it must stay registered when this
    // one goes.
    if (_world->GetService<AudioOutput>() == this)
        _world->SetService<AudioOutput>(nullptr);
}

AudioOutput* AudioOutput::Of(Core::World& world) { return world.GetService<AudioOutput>(); }

void AudioOutput::Report(AudioStart start) {
    if (_pending.size() >= Capacity) {
        ++_dropped;
        return;
    }
    _pending.push_back(std::move(start));
}

std::vector<AudioStart> AudioOutput::Take() {
    std::vector<AudioStart> taken;
    taken.swap(_pending);
    return taken;
}

} // namespace Media
