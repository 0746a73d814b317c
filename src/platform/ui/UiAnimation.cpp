/*
 * Derives progress from a start time and the chosen clock, so nothing needs updating each frame.
 */
#include "platform/ui/UiAnimation.h"

#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace UI {

double UiAnimation::Now() const {
    const Core::Time& time = GetWorld().GetTime();
    return _unscaledTime ? time.UnscaledTimeAsDouble() : time.ElapsedTimeAsDouble();
}

void UiAnimation::Play() {
    _playing = true;
    _startTime = Now();
    ++_playCount;
}

void UiAnimation::Stop() { _playing = false; }

// The microsecond margin absorbs rounding: with a duration of 0.5, an elapsed 0.4999995 already
// counts as ended.
bool UiAnimation::IsPlaying() const { return _playing && Elapsed() + 1e-6 < _duration; }

float UiAnimation::Progress() const {
    // This also keeps a zero duration from reaching the division.
    if (!IsPlaying())
        return 1.0f;
    return Core::Mathf::Clamp01(static_cast<float>(Elapsed() / _duration));
}

void UiAnimation::OnDisable() { Stop(); }

} // namespace UI
