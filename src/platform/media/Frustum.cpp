#include "platform/media/Frustum.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace Media {

namespace {

// Far above what the few float operations of a test can be off by, relative to the sizes
// involved, and far below the slack of anything not sitting on an edge.
constexpr float RoundingAllowance = 1e-4f;
// A rotation whose squared length strays further from 1 gets no drift bound.
constexpr float UnitTolerance = 1e-3f;

using Core::Mathf::SameBits;

bool Finite(const Core::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float SquaredLength(const Core::Quaternion& q) { return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w; }

float Distance(const Core::Quaternion& a, const Core::Quaternion& b) {
    return std::sqrt(SquaredLength({a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}));
}

} // namespace

Frustum::Frustum(const Core::Vector3& position, const Core::Quaternion& rotation, float verticalFieldOfView,
                 float aspect, float nearDistance, float farDistance)
    : _position(position), _inverseRotation(Core::Quaternion::Inverse(rotation)), _near(nearDistance),
      _far(farDistance) {
    // A camera's lens seldom changes while it moves every frame: the last lens's angles are
    // kept (the same numbers, worked out once).
    struct Lens {
        uint32_t FieldOfView = 0, Aspect = 0;
        float CosV = 1.0f, SinV = 0.0f, CosH = 1.0f, SinH = 0.0f;
        bool Known = false;
    };
    thread_local Lens last;
    const uint32_t fov = std::bit_cast<uint32_t>(verticalFieldOfView);
    const uint32_t wide = std::bit_cast<uint32_t>(aspect);
    if (!last.Known || last.FieldOfView != fov || last.Aspect != wide) {
        float halfV = verticalFieldOfView * 0.5f * Core::Mathf::Deg2Rad;
        float halfH = std::atan(std::tan(halfV) * aspect);
        last = {fov, wide, std::cos(halfV), std::sin(halfV), std::cos(halfH), std::sin(halfH), true};
    }
    _cosV = last.CosV;
    _sinV = last.SinV;
    _cosH = last.CosH;
    _sinH = last.SinH;
}

bool Frustum::IntersectsSphere(const Core::Vector3& center, float radius) const {
    return Inside(ToLocal(center), radius);
}

bool Frustum::Inside(const Core::Vector3& p, float radius) const {
    if (p.z < _near - radius || p.z > _far + radius)
        return false;
    return p.y * _cosV - p.z * _sinV <= radius && -p.y * _cosV - p.z * _sinV <= radius &&
           p.x * _cosH - p.z * _sinH <= radius && -p.x * _cosH - p.z * _sinH <= radius;
}

bool Frustum::IntersectsSphere(const Core::Vector3& center, float radius, float& slack) const {
    const Core::Vector3 p = ToLocal(center);
    slack = -1.0f;
    if (!Finite(p) || !std::isfinite(radius))
        return Inside(p, radius);
    // Each test is a distance along a unit direction, so the centre moving by d changes it by
    // at most d: the one nearest its limit (inside) or furthest past it (outside) decides.
    const float tests[] = {(_near - radius) - p.z,
                           p.z - (_far + radius),
                           p.y * _cosV - p.z * _sinV - radius,
                           -p.y * _cosV - p.z * _sinV - radius,
                           p.x * _cosH - p.z * _sinH - radius,
                           -p.x * _cosH - p.z * _sinH - radius};
    const float past = *std::max_element(std::begin(tests), std::end(tests));
    const float scale = p.Magnitude() + std::fabs(radius) + std::fabs(_near) + std::fabs(_far) + 1.0f;
    if (const float margin = std::fabs(past) - RoundingAllowance * scale; std::isfinite(margin))
        slack = margin;
    // Inside's comparisons, made on these differences: with finite operands a difference has
    // the sign of the comparison (there is no rounding to zero), so the sphere is inside when
    // none is above 0. A lens that is not a number makes some differences not numbers, which
    // the largest would skip over.
    if (std::isnan(tests[0] + tests[1] + tests[2] + tests[3] + tests[4] + tests[5]))
        return Inside(p, radius);
    return past <= 0.0f;
}

Frustum::Drift Frustum::DriftFrom(const Frustum& from) const {
    constexpr float Infinite = std::numeric_limits<float>::infinity();
    const bool sameLens = SameBits(_cosV, from._cosV) && SameBits(_sinV, from._sinV) && SameBits(_cosH, from._cosH) &&
                          SameBits(_sinH, from._sinH) && SameBits(_near, from._near) && SameBits(_far, from._far);
    const float n1 = SquaredLength(_inverseRotation);
    const float n0 = SquaredLength(from._inverseRotation);
    if (!sameLens || !(std::fabs(n1 - 1.0f) < UnitTolerance && std::fabs(n0 - 1.0f) < UnitTolerance))
        return {Infinite, Infinite};
    // The rotation q * v works out as q v q' + (1 - |q|^2) v, so two of them differ by at most
    // |q1 - q0| (|q1| + |q0|) + ||q1|^2 - |q0|^2|; q and -q rotate alike. The margins cover
    // rounding.
    const Core::Quaternion& q1 = _inverseRotation;
    const Core::Quaternion& q0 = from._inverseRotation;
    const float apart = std::min(Distance(q1, q0), Distance(q1, {-q0.x, -q0.y, -q0.z, -q0.w}));
    const float turn = 2.02f * apart + std::fabs(n1 - n0) * 1.01f;
    const float translation = 1.01f * (_position - from._position).Magnitude();
    if (!std::isfinite(turn) || !std::isfinite(translation))
        return {Infinite, Infinite};
    return {translation, turn};
}

} // namespace Media
