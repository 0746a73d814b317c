/*
 * A small value type whose arithmetic returns new vectors; the compound operators are built on the
 * plain ones, so both give the same numbers. Everything that needs no square root is constexpr.
 * Conversions to and from Vector3 must be written out, and going to 2D drops z.
 */
#pragma once

#include "platform/core/Vector3.h"

#include <cmath>

namespace Core {

// A 2D vector: joystick input, UI positions, points on the ground plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares the components exactly, without a tolerance; a vector holding NaN does not equal
    // itself.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Below this length the direction would be mostly rounding noise, and at zero the division
        // would give NaN.
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // t is clamped to [0, 1], so t = 1.5 gives b's side of the range and nothing beyond it.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        // Comparing squares spares the square root for vectors already short enough. (3, 4) with a
        // limit of 2.5 has 25 > 6.25 and becomes (1.5, 2).
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }

    // The conversions a 3D engine makes implicitly: (x, y) <-> (x, y, 0).
    constexpr explicit operator Vector3() const { return {x, y, 0}; }
    static constexpr Vector2 FromVector3(const Vector3& v) { return {v.x, v.y}; }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

} // namespace Core
