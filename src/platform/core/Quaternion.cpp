#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Core {
namespace {

// Internal arithmetic runs in double so that chains of conversions (Euler -> quaternion ->
// Euler, look rotations built from nearly parallel vectors) keep float precision at the API.
struct Quat {
    double x, y, z, w;
};
struct Vec {
    double x, y, z;
};

constexpr double DegToRad = 3.14159265358979323846 / 180.0;
constexpr double RadToDeg = 180.0 / 3.14159265358979323846;

Vec ToVec(Vector3 v) { return {v.x, v.y, v.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec v) { return std::sqrt(Dot(v, v)); }
Vec Scale(Vec v, double s) { return {v.x * s, v.y * s, v.z * s}; }

Quat ToQuat(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Quat Multiply(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rounds to float at unit length; the identity when there is no direction to keep.
Quaternion ToUnitQuaternion(Quat q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(n > 1e-12))
        return Quaternion::Identity();
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

Quat AxisRotation(Vec unitAxis, double radians) {
    double s = std::sin(radians * 0.5);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5)};
}

// Any unit vector perpendicular to the unit vector v.
Vec Perpendicular(Vec v) {
    Vec other = std::abs(v.x) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    Vec p = Cross(v, other);
    return Scale(p, 1.0 / Length(p));
}

// Columns are the images of +x, +y and +z; the basis must be orthonormal and right-turning
// (right x up = forward).
Quat FromBasis(Vec r, Vec u, Vec f) {
    double m00 = r.x, m10 = r.y, m20 = r.z;
    double m01 = u.x, m11 = u.y, m21 = u.z;
    double m02 = f.x, m12 = f.y, m22 = f.z;
    double trace = m00 + m11 + m22;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

Quat FromTo(Vec from, Vec to) {
    double lf = Length(from), lt = Length(to);
    if (!(lf > 1e-12) || !(lt > 1e-12))
        return {0, 0, 0, 1};
    from = Scale(from, 1.0 / lf);
    to = Scale(to, 1.0 / lt);
    Vec c = Cross(from, to);
    double s = Length(c);
    double d = Dot(from, to);
    if (!(s > 1e-12)) {
        if (d > 0)
            return {0, 0, 0, 1};
        // Opposite directions: every axis perpendicular to from is a shortest turn.
        return AxisRotation(Perpendicular(from), 3.14159265358979323846);
    }
    // atan2 keeps the angle accurate near 0 and 180 degrees, where acos of the dot would not.
    return AxisRotation(Scale(c, 1.0 / s), std::atan2(s, d));
}

// Keeps the result in [0, 360) even when a tiny negative angle would round up to 360.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    Quat qx = AxisRotation({1, 0, 0}, x * DegToRad);
    Quat qy = AxisRotation({0, 1, 0}, y * DegToRad);
    Quat qz = AxisRotation({0, 0, 1}, z * DegToRad);
    return ToUnitQuaternion(Multiply(Multiply(qy, qx), qz));
}

Vector3 Quaternion::EulerAngles() const {
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(n > 1e-12))
        return Vector3::Zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // The rotation matrix of Ry(b) Rx(a) Rz(c): m12 = -sin a, m02 / m22 = tan b, m10 / m11 = tan c.
    double m12 = 2 * (qy * qz - qw * qx);
    double m02 = 2 * (qx * qz + qw * qy);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double pitch = std::asin(std::clamp(-m12, -1.0, 1.0));
    double yaw, roll;
    if (std::sqrt(m02 * m02 + m22 * m22) > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so put it all into yaw.
        double m00 = 1 - 2 * (qy * qy + qz * qz);
        double m20 = 2 * (qx * qz - qw * qy);
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {WrapDegrees(pitch * RadToDeg), WrapDegrees(yaw * RadToDeg), WrapDegrees(roll * RadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vec a = ToVec(axis);
    double len = Length(a);
    if (!(len > 1e-12))
        return Identity();
    return ToUnitQuaternion(AxisRotation(Scale(a, 1.0 / len), degrees * DegToRad));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vec f = ToVec(forward);
    double lf = Length(f);
    if (!(lf > 1e-12))
        return Identity();
    f = Scale(f, 1.0 / lf);
    Vec r = Cross(ToVec(up), f);
    double lr = Length(r);
    // up parallel to forward (or zero) leaves no roll to keep: take the shortest turn instead.
    if (!(lr > 1e-9 * std::max(1.0, Length(ToVec(up)))))
        return ToUnitQuaternion(FromTo({0, 0, 1}, f));
    r = Scale(r, 1.0 / lr);
    Vec u = Cross(f, r);
    return ToUnitQuaternion(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    return ToUnitQuaternion(FromTo(ToVec(from), ToVec(to)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle)
        return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    Quat qa = ToQuat(a.Normalized()), qb = ToQuat(b.Normalized());
    double cosTheta = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (cosTheta < 0) {
        // q and -q are the same rotation; going via the nearer one takes the shorter arc.
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosTheta = -cosTheta;
    }
    double wa, wb;
    if (cosTheta > 0.9999995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(cosTheta);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return ToUnitQuaternion(
        {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation a^-1 b; atan2 stays accurate for tiny angles where acos of
    // the dot product would not.
    Quat qa = ToQuat(a), qb = ToQuat(b);
    Quat rel = Multiply({-qa.x, -qa.y, -qa.z, qa.w}, qb);
    double s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    double c = std::abs(rel.w);
    if (s == 0.0 && c == 0.0)
        return 0.0f;
    return static_cast<float>(2.0 * std::atan2(s, c) * RadToDeg);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    double n2 = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    if (!(n2 > 1e-24))
        return Identity();
    return {static_cast<float>(-q.x / n2), static_cast<float>(-q.y / n2), static_cast<float>(-q.z / n2),
            static_cast<float>(q.w / n2)};
}

Quaternion Quaternion::Normalized() const { return ToUnitQuaternion(ToQuat(*this)); }

} // namespace Core
