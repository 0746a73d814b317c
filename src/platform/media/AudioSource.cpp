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
    return _loop || Now() - _startTime + 1e-6 < _clip.Length;
}

float AudioSource::PlaybackTime() const { return IsPlaying() ? static_cast<float>(Now() - _startTime) : 0.0f; }

void AudioSource::Log(const AudioClip& clip, float volume, bool oneShot) {
    if (_plays.size() == PlayLogCapacity)
        _plays.pop_front();
    _plays.push_back({clip, volume, oneShot, Now(), _nextSequence++});
    if (AudioOutput* output = AudioOutput::Of(GetWorld()))
        output->Report(
            {_plays.back(), Core::Ref<AudioSource>(this), _output, GetTransform().Position(), _loop && !oneShot});
}

void AudioSource::OnEnable() {
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Media
