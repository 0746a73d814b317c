#pragma once

#include "platform/core/Vector3.h"

namespace Core {

// A rotation as a unit quaternion. Angles at this API are in degrees; the frame is left-handed
// with y up and z forward, so a positive angle about +y turns +z towards +x.
// A default-constructed (or value-initialised) quaternion is the identity.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Rotation about z, then x, then y (q = qy * qx * qz), the order designer data is authored in.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The angles that Euler() turns back into this rotation, each in [0, 360). At ±90 degrees of
    // pitch the split between yaw and roll is not unique; roll is reported as 0 there.
    Vector3 EulerAngles() const;

    // Rotation by degrees about axis (any length); a zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation that turns +z onto forward and +y as close to up as possible. A zero forward gives
    // the identity; a forward parallel to up gives the shortest turn from +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation that turns direction from onto direction to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Turns from towards to by at most maxDegreesDelta and never past to (a negative delta turns
    // away). Returns to itself once it is within reach.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Angle in degrees of the rotation that takes a to b, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The reverse rotation; the identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);

    // Unit length; the identity for a (near) zero quaternion.
    Quaternion Normalized() const;

    // Composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v by this (unit) rotation.
    constexpr Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Exact component comparison; use Angle() for "same rotation" within a tolerance.
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace Core
