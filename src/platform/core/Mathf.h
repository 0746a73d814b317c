#pragma once

#include "platform/core/Vector3.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace Core::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal): "Epsilon < x" means "x is positive".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Bit for bit, for values made of 32-bit numbers (floats, vectors, rotations, shapes): -0 and 0
// count as different, as later computations with them may come out differently.
template <typename T> bool SameBits(const T& a, const T& b) {
    using Words = std::array<uint32_t, sizeof(T) / sizeof(uint32_t)>;
    static_assert(sizeof(Words) == sizeof(T), "made of 32-bit fields without padding");
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Moves current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);
// t wrapped into [0, length].
float Repeat(float t, float length);
// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// MoveTowards for angles in degrees: takes the short way round and never passes target.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Integer conversions saturate at the int range; NaN gives 0.
int FloorToInt(float value);
int CeilToInt(float value);
// Nearest integer with ties to the even one (0.5 -> 0, 1.5 -> 2, -1.5 -> -2), whatever the
// floating-point rounding mode is.
float Round(float value);
int RoundToInt(float value);

// Critically damped spring towards target. currentVelocity carries the state between calls;
// the step is limited to maxSpeed (per second) and never ends past target. A zero deltaTime
// leaves the value where it is.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime);

} // namespace Core::Mathf
