#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"

#include <vector>

namespace Core {
class World;
}

namespace Media {

// One sound started by a source, as a client that plays the world's sounds takes it.
struct AudioStart {
    AudioPlay Play;
    Core::Ref<AudioSource> Source;
    AudioGroup Group = AudioGroup::Sfx;
    Core::Vector3 Position; // where the source stood when it started
    bool Loop = false;      // a looping clip: it plays until its source stops or changes clip
};

// The feed of sound starts of a world, for the client that plays them: every source reports
// each start here the moment it happens, so a sound whose source is switched off or destroyed
// in the same frame (a dying bot's last cry) is still heard. Without a feed (headless) sources
// only keep their own log.
class AudioOutput {
public:
    // More starts than this between two takes are dropped, oldest kept.
    static constexpr size_t Capacity = 512;

    // Registers itself as the world's feed until it is destroyed.
    explicit AudioOutput(Core::World& world);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    static AudioOutput* Of(Core::World& world);

    void Report(AudioStart start);
    // The starts since the last take, in order; the feed is empty afterwards.
    std::vector<AudioStart> Take();
    size_t Dropped() const { return _dropped; }

private:
    Core::World* _world;
    std::vector<AudioStart> _pending;
    size_t _dropped = 0;
};

} // namespace Media
