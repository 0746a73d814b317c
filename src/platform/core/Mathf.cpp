#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Core::Mathf {
namespace {

int SaturateToInt(float integral) {
    if (std::isnan(integral))
        return 0;
    // 2^31 is exact in float; anything at or beyond it does not fit.
    if (integral >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (integral <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

// 1 + x + 0.48x^2 + 0.235x^3 approximates e^x closely for the x a frame produces.
float SpringDecay(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

} // namespace

float Clamp(float value, float min, float max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    return MoveTowards(current, current + delta, maxDelta);
}

int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }

int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

float Round(float value) {
    // From 2^23 on every float is an integer (and NaN/inf stay as they are).
    if (!(std::abs(value) < 8388608.0f))
        return value;
    // floor is exact and the difference below is exact, so no step depends on the rounding mode.
    float below = std::floor(value);
    float fraction = value - below;
    if (fraction > 0.5f)
        return below + 1.0f;
    if (fraction < 0.5f)
        return below;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int RoundToInt(float value) { return SaturateToInt(Round(value)); }

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float limitedTarget = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Overshoot prevention. The velocity is set to 0 outright: dividing by a zero frame time
    // (a paused game) would make it NaN.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    Vector3 change = Vector3::ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 limitedTarget = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;
    // Past the target when the step and the remaining offset point opposite ways.
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Vector3::Zero();
    }
    return output;
}

} // namespace Core::Mathf
