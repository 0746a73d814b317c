#include "platform/media/ParticleEffect.h"

#include "platform/core/World.h"

namespace Media {

double ParticleEffect::Now() const { return GetWorld().GetTime().ElapsedTimeAsDouble(); }

void ParticleEffect::Play() {
    // Asks the clock too, not just the flag, which stays set after a play runs out; so a finished
    // effect can start again without Stop.
    if (IsPlaying())
        return;
    _playing = true;
    _startTime = Now();
    ++_playCount;
}

void ParticleEffect::Stop() { _playing = false; }

void ParticleEffect::Emit(int count) {
    if (count > 0)
        _emittedCount += count;
}

bool ParticleEffect::IsPlaying() const {
    if (!_playing)
        return false;
    // Same tolerance as timed waits, so frames that add up to the duration end it.
    return _looping || Now() - _startTime + 1e-6 < _duration;
}

float ParticleEffect::PlayTime() const { return IsPlaying() ? static_cast<float>(Now() - _startTime) : 0.0f; }

void ParticleEffect::OnEnable() {
    if (_playOnAwake)
        Play();
}

void ParticleEffect::OnDisable() { Stop(); }

} // namespace Media
