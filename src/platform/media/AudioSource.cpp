/*
 * Derives playback from a start time and the world's unscaled clock, so nothing ticks or fires
 * when a clip ends. Both ways of starting a sound share one logging step, which fills a slot in
 * the source's ring and then hands a copy to the world's feed, if there is one. Enabling may start
 * the clip.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/media/AudioOutput.h"

#include <cmath>

namespace Media {

double AudioSource::Now() const { return GetWorld().GetTime().UnscaledTimeAsDouble(); }

void AudioSource::SetClip(const AudioClip& clip) {
    if (clip == _clip)
        return;
    Stop();
    _clip = clip;
}

void AudioSource::SetVolume(float volume) { _volume = std::isnan(volume) ? 0.0f : Core::Mathf::Clamp01(volume); }

void AudioSource::Play() {
    if (_clip.IsAbsent())
        return;
    _playing = true;
    _startTime = Now();
    Log(_clip, _volume, false);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.IsAbsent())
        return;
    Log(clip, _volume * volumeScale, true);
}

void AudioSource::Stop() { _playing = false; }

bool AudioSource::IsPlaying() const {
    if (!_playing)
        return false;
    // A 2 s clip started at 10 plays at 11.9 and has ended at 12; the small addend covers rounding
    // just short of that.
    return _loop || Now() - _startTime + 1e-6 < _clip.Length;
}

float AudioSource::PlaybackTime() const { return IsPlaying() ? static_cast<float>(Now() - _startTime) : 0.0f; }

void AudioSource::Log(const AudioClip& clip, float volume, bool oneShot) {
    AudioPlay& play = _plays.Add();
    // Assigned, not built anew: the slot's name keeps its room.
    play.Clip = clip;
    play.Volume = volume;
    play.OneShot = oneShot;
    play.StartTime = Now();
    play.Sequence = _nextSequence++;
    if (AudioOutput* output = AudioOutput::Of(GetWorld()))
        output->Report(
            {_plays.back(), Core::Ref<AudioSource>(this), _output, GetTransform().Position(), _loop && !oneShot});
}

AudioPlay& PlayLog::Add() {
    if (_slots.size() < _capacity) {
        // Reserved at the first start, so filling never reallocates.
        if (_slots.empty())
            _slots.reserve(_capacity);
        return _slots.emplace_back();
    }
    AudioPlay& oldest = _slots[_first];
    // With 32 slots and _first at 31, this wraps to 0.
    _first = (_first + 1) % _slots.size();
    return oldest;
}

void AudioSource::OnEnable() {
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Media
