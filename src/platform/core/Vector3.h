/*
 * The 3D value type behind positions, directions and scales. Operators work per component and
 * return new values, while the static helpers build on them for interpolation, clamping,
 * projection and angles. Helpers that divide by a length first handle the near-zero case, so
 * degenerate input gives a defined result instead of NaN.
 */
#pragma once

#include <cmath>

namespace Core {

// A point or direction in the world: x right, y up, z forward (left-handed, as the designer
// data is authored).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison per component, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; the zero vector for (near) zero length.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order of the operands sets the sign: Cross(Right(), Up()) is Forward(), and swapping
        // them gives Back().
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // Interpolation with t clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // A t outside [0, 1] extrapolates: from 0 to 10 on one axis, t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Moves from current towards target by at most maxDistanceDelta, never overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself makes arrival exact, so callers can compare with ==. The
        // zero test also keeps a negative step from dividing by zero when both points coincide.
        if (m <= maxDistanceDelta || m == 0.0f)
            return target;
        // From the origin towards (10, 0, 0) with a step of 3 this gives (3, 0, 0).
        return current + d / m * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.SqrMagnitude();
        if (sq > maxLength * maxLength)
            return v.Normalized() * maxLength;
        return v;
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        float sq = planeNormal.SqrMagnitude();
        // A normal this short defines no plane, so v comes back unchanged.
        if (sq < 1e-12f)
            return v;
        // Dividing by the squared length means the normal need not be a unit vector: for v = (1,
        // 2, 0) and normal (0, 2, 0), 4 / 4 = 1 normal is taken away, leaving (1, 0, 0).
        return v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        // A zero-length direction has no angle to anything; it counts as 0 degrees.
        if (denom < 1e-15f)
            return 0.0f;
        float c = Dot(from, to) / denom;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29577951308232f;
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

} // namespace Core
