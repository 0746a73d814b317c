/*
 * Checks new clock settings and advances the clocks. A rejected setting is logged and the old
 * value stays. BeginFrame moves the scaled and unscaled clocks once per frame; BeginFixedStep
 * moves the fixed clock on its own, one step at a time.
 */
#include "platform/core/Time.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Core {

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(seconds > 0.0f)) {
        Log::Error("Fixed delta time must be positive, got {}", seconds);
        return;
    }
    _fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must not be negative, got {}", scale);
        return;
    }
    _timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error("Maximum delta time must be positive, got {}", seconds);
        return;
    }
    _maximumDeltaTime = seconds;
}

double Time::BeginFrame(double unscaledSeconds) {
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    ++_frameCount;
    _unscaledDeltaTime = unscaledSeconds;
    _unscaledTime += unscaledSeconds;
    // The cap comes before the scale: at scale 2 with the default cap of 1/3, a 1 s stall gives
    // about 0.667 scaled seconds.
    _deltaTime = std::min(unscaledSeconds, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    return _deltaTime;
}

void Time::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += _fixedDeltaTime;
}

} // namespace Core
