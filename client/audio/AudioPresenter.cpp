#include "client/audio/AudioPresenter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

// How fast a sound falls off beyond the reference distance (1: inverse distance).
constexpr float Rolloff = 1.6f;
// A sound never sits wholly in one ear.
constexpr float WidestPan = 0.85f;
// A loop that ends, or a clip that gives way, fades over these seconds.
constexpr float LoopFade = 0.3f;
constexpr float ClipFade = 0.02f;

} // namespace

void AudioPresenter::Place(const AudioListener& listener, const Core::Vector3& position, float& gain, float& pan) {
    gain = 1.0f;
    pan = 0.0f;
    if (!listener.Present)
        return;
    const Core::Vector3 offset = position - listener.Position;
    const float distance = offset.Magnitude();
    const float reference = std::max(listener.Reference, 1.0f);
    if (distance > reference)
        gain = std::pow(reference / distance, Rolloff);
    pan = std::clamp(Core::Vector3::Dot(offset, listener.Right) / (0.8f * reference), -1.0f, 1.0f) * WidestPan;
}

void AudioPresenter::Level(const Tracked& tracked, const AudioListener& listener, float& gain, float& pan) const {
    gain = 1.0f;
    pan = 0.0f;
    if (tracked.Group == Media::AudioGroup::Sfx)
        Place(listener, tracked.Position, gain, pan);
    gain *= tracked.Volume;
}

void AudioPresenter::Begin(const Media::AudioStart& start, const AudioListener& listener) {
    // A source holds one clip at a time: a new one replaces the clip (and the loop) it played.
    if (!start.Play.OneShot && start.Source)
        for (Tracked& old : _tracked)
            if (!old.OneShot && old.Source == start.Source)
                _mixer.Stop(old.Voice, old.Loop ? LoopFade : ClipFade);
    Tracked tracked{start.Source,   0,          start.Play.Clip.Name, start.Group, start.Play.Volume,
                    start.Position, start.Loop, start.Play.OneShot};
    float gain = 0.0f, pan = 0.0f;
    Level(tracked, listener, gain, pan);
    tracked.Voice = _mixer.Start(_bank.Get(tracked.Clip), tracked.Group, gain, pan, tracked.Loop);
    if (_keepCues)
        _cues.push_back({_seconds, tracked.Clip, gain});
    if (tracked.Voice != 0)
        _tracked.push_back(std::move(tracked));
}

bool AudioPresenter::Follow(Tracked& tracked, const AudioListener& listener) {
    if (!_mixer.IsPlaying(tracked.Voice))
        return false;
    Media::AudioSource* source = tracked.Source.Get();
    if (tracked.Loop && (!source || !source->IsPlaying() || source->Clip().Name != tracked.Clip)) {
        _mixer.Stop(tracked.Voice, LoopFade);
        return false;
    }
    // A sound whose source is gone (a fallen bot) plays out where it last was.
    if (source) {
        tracked.Position = source->GetTransform().Position();
        if (!tracked.OneShot)
            tracked.Volume = source->Volume();
    }
    float gain = 0.0f, pan = 0.0f;
    Level(tracked, listener, gain, pan);
    _mixer.Set(tracked.Voice, gain, pan);
    return true;
}

void AudioPresenter::Update(Media::AudioOutput& feed, const Media::AudioMixer* levels, const AudioListener& listener) {
    if (levels)
        _mixer.SetBusGains({levels->GroupGain(Media::AudioGroup::Sfx), levels->GroupGain(Media::AudioGroup::Ui),
                            levels->GroupGain(Media::AudioGroup::Music)});
    for (Tracked& tracked : _tracked)
        if (!Follow(tracked, listener))
            tracked.Voice = 0;
    std::erase_if(_tracked, [](const Tracked& t) { return t.Voice == 0; });
    for (const Media::AudioStart& start : feed.Take())
        Begin(start, listener);
}

} // namespace Client
