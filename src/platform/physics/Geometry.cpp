#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Physics {

using Core::Vector3;

namespace {

constexpr float ParallelEpsilon = 1e-12f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Component(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A point in the box's own frame: distances along its axes from its centre.
Vector3 ToBoxLocal(const Vector3& p, const WorldShape& box) {
    Vector3 d = p - box.Center;
    return {Vector3::Dot(d, box.Axes[0]), Vector3::Dot(d, box.Axes[1]), Vector3::Dot(d, box.Axes[2])};
}

float LocalPointBoxDistanceSq(const float p[3], const float h[3]) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float excess = p[i] > h[i] ? p[i] - h[i] : (p[i] < -h[i] ? p[i] + h[i] : 0.0f);
        sum += excess * excess;
    }
    return sum;
}

// Separating-axis test for two oriented boxes: the 3 + 3 face axes and the 9 edge products.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    // The epsilon keeps near-parallel edge axes (whose cross products vanish) from separating.
    constexpr float eps = 1e-6f;
    const float ha[3] = {a.HalfExtents.x, a.HalfExtents.y, a.HalfExtents.z};
    const float hb[3] = {b.HalfExtents.x, b.HalfExtents.y, b.HalfExtents.z};
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.Axes[i], b.Axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + eps;
        }
    const Vector3 d = b.Center - a.Center;
    const float t[3] = {Vector3::Dot(d, a.Axes[0]), Vector3::Dot(d, a.Axes[1]), Vector3::Dot(d, a.Axes[2])};

    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + hb[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb)
                return false;
        }
    }
    return true;
}

Penetration CapsuleCapsulePenetration(const WorldShape& capsule, const WorldShape& other) {
    Vector3 c1;
    Vector3 c2;
    float dsq = Geometry::SegmentSegmentDistanceSq(capsule.A, capsule.B, other.A, other.B, c1, c2);
    float d = std::sqrt(dsq);
    Penetration p;
    p.Depth = capsule.Radius + other.Radius - d;
    if (d > 1e-6f) {
        p.Normal = (c1 - c2) / d;
        return p;
    }
    // Axes cross or coincide: push apart sideways from the other's middle, or up as a last resort.
    Vector3 away = (capsule.A + capsule.B) * 0.5f - (other.A + other.B) * 0.5f;
    away.y = 0.0f;
    p.Normal = away.SqrMagnitude() > 1e-12f ? away.Normalized() : Vector3::Up();
    return p;
}

// The segment has sunk into the box: the shortest push along one of the box's axes that
// clears the whole segment by the radius.
Penetration SunkCapsuleBoxPenetration(const WorldShape& capsule, const WorldShape& box) {
    const Vector3 a = ToBoxLocal(capsule.A, box);
    const Vector3 b = ToBoxLocal(capsule.B, box);
    Penetration best;
    best.Depth = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float h = Component(box.HalfExtents, i) + capsule.Radius;
        const float lo = std::min(Component(a, i), Component(b, i));
        const float hi = std::max(Component(a, i), Component(b, i));
        const float up = h - lo;
        const float down = hi + h;
        if (up < best.Depth)
            best = {box.Axes[i], up};
        if (down < best.Depth)
            best = {-box.Axes[i], down};
    }
    return best;
}

Penetration CapsuleBoxPenetration(const WorldShape& capsule, const WorldShape& box) {
    Vector3 onSegment;
    float dsq = Geometry::SegmentBoxDistanceSq(capsule.A, capsule.B, box, onSegment);
    if (dsq <= 1e-12f)
        return SunkCapsuleBoxPenetration(capsule, box);
    float d = std::sqrt(dsq);
    Vector3 onBox = Geometry::ClosestPointOnBox(onSegment, box);
    return {(onSegment - onBox) / d, capsule.Radius - d};
}

} // namespace

WorldShape WorldShape::Box(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents) {
    WorldShape s;
    s.Type = Kind::Box;
    s.Center = center;
    for (int i = 0; i < 3; ++i)
        s.Axes[i] = axes[i];
    s.HalfExtents = halfExtents;
    return s;
}

Bounds WorldShape::BoxBounds() const {
    Vector3 extent;
    for (int i = 0; i < 3; ++i) {
        const float h = Component(HalfExtents, i);
        extent.x += std::fabs(Axes[i].x) * h;
        extent.y += std::fabs(Axes[i].y) * h;
        extent.z += std::fabs(Axes[i].z) * h;
    }
    return {Center - extent, Center + extent};
}

bool WorldShape::BoxIsFinite() const {
    return Finite(Center) && Finite(HalfExtents) && Finite(Axes[0]) && Finite(Axes[1]) && Finite(Axes[2]);
}

namespace Geometry {

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len = ab.SqrMagnitude();
    if (len <= ParallelEpsilon)
        return a;
    return a + ab * Clamp01(Vector3::Dot(p - a, ab) / len);
}

float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                               Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= ParallelEpsilon && e <= ParallelEpsilon) {
        // both points
    } else if (a <= ParallelEpsilon) {
        t = Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= ParallelEpsilon) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s will do; the clamping below finds the nearest t for it.
            s = denom > ParallelEpsilon ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).SqrMagnitude();
}

float SegmentBoxDistanceSq(const Vector3& a, const Vector3& b, const WorldShape& box, Vector3& onSegment) {
    // Exact: along the segment the squared distance is convex and piecewise quadratic, with
    // pieces bounded where the segment crosses a face plane; minimise each piece in closed form.
    const Vector3 la = ToBoxLocal(a, box);
    const Vector3 lb = ToBoxLocal(b, box);
    const float p0[3] = {la.x, la.y, la.z};
    const float d[3] = {lb.x - la.x, lb.y - la.y, lb.z - la.z};
    const float h[3] = {box.HalfExtents.x, box.HalfExtents.y, box.HalfExtents.z};

    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f)
            continue;
        for (float plane : {h[i], -h[i]}) {
            float t = (plane - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f)
                breaks[count++] = t;
        }
    }
    breaks[count++] = 1.0f;
    // At most eight values: insertion sort.
    for (int k = 1; k < count; ++k)
        for (int m = k; m > 0 && breaks[m] < breaks[m - 1]; --m)
            std::swap(breaks[m], breaks[m - 1]);

    float bestT = 0.0f;
    float best = std::numeric_limits<float>::infinity();
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        const float tm = (t0 + t1) * 0.5f;
        float qa = 0.0f;
        float qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = p0[i] + tm * d[i];
            if (x <= h[i] && x >= -h[i])
                continue;
            const float face = x > h[i] ? h[i] : -h[i];
            qa += d[i] * d[i];
            qb += (p0[i] - face) * d[i];
        }
        float t = qa > 0.0f ? std::clamp(-qb / qa, t0, t1) : t0;
        const float p[3] = {p0[0] + t * d[0], p0[1] + t * d[1], p0[2] + t * d[2]};
        const float dist = LocalPointBoxDistanceSq(p, h);
        if (dist < best) {
            best = dist;
            bestT = t;
        }
    }
    onSegment = a + (b - a) * bestT;
    return best;
}

Vector3 ClosestPointOnBox(const Vector3& p, const WorldShape& box) {
    const Vector3 local = ToBoxLocal(p, box);
    const float l[3] = {local.x, local.y, local.z};
    Vector3 result = box.Center;
    for (int i = 0; i < 3; ++i) {
        const float h = Component(box.HalfExtents, i);
        result += box.Axes[i] * std::clamp(l[i], -h, h);
    }
    return result;
}

} // namespace Geometry

namespace {

// A ball's centre p from segment a-b: the steps SegmentSegmentDistanceSq takes when one segment
// has no length, without the rest (a zero may come out with the other sign on the way, which
// squaring removes, so the value is the same to the bit).
float PointSegmentDistanceSq(const Vector3& p, const Vector3& a, const Vector3& b) {
    return (p - Geometry::ClosestPointOnSegment(p, a, b)).SqrMagnitude();
}

// Every overlap test compares its cores' squared distance with its squared reach; WithGap also
// gives the gap between them.
template <bool WithGap> bool TestOverlap(const WorldShape& a, const WorldShape& b, float& gap) {
    using Kind = WorldShape::Kind;
    auto decide = [&gap](float distanceSq, float reach) {
        if constexpr (WithGap)
            gap = std::sqrt(distanceSq) - reach;
        return distanceSq <= reach * reach;
    };
    if constexpr (WithGap)
        gap = std::numeric_limits<float>::quiet_NaN();
    if (a.Type == Kind::Capsule && b.Type == Kind::Capsule) {
        const float reach = a.Radius + b.Radius;
        // Two balls, the common case: the segment test comes to exactly this distance.
        if (a.A == a.B && b.A == b.B)
            return decide((a.A - b.A).SqrMagnitude(), reach);
        // A ball and a segment (a sensing sphere and a character): likewise.
        if (a.A == a.B)
            return decide(PointSegmentDistanceSq(a.A, b.A, b.B), reach);
        if (b.A == b.B)
            return decide(PointSegmentDistanceSq(b.A, a.A, a.B), reach);
        // Two segments: the answer alone, without a gap (none reliable enough to keep it on).
        Vector3 c1;
        Vector3 c2;
        return Geometry::SegmentSegmentDistanceSq(a.A, a.B, b.A, b.B, c1, c2) <= reach * reach;
    }
    if (a.Type == Kind::Box && b.Type == Kind::Box)
        return BoxesOverlap(a, b);
    const WorldShape& capsule = a.Type == Kind::Capsule ? a : b;
    const WorldShape& box = a.Type == Kind::Capsule ? b : a;
    if (capsule.A == capsule.B) {
        // A ball: the segment test comes to exactly the distance of its centre.
        const Vector3 local = ToBoxLocal(capsule.A, box);
        const float p[3] = {local.x, local.y, local.z};
        const float h[3] = {box.HalfExtents.x, box.HalfExtents.y, box.HalfExtents.z};
        return decide(LocalPointBoxDistanceSq(p, h), capsule.Radius);
    }
    Vector3 onSegment;
    return decide(Geometry::SegmentBoxDistanceSq(capsule.A, capsule.B, box, onSegment), capsule.Radius);
}

} // namespace

namespace Geometry {

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    float unused;
    return TestOverlap<false>(a, b, unused);
}

bool Overlaps(const WorldShape& a, const WorldShape& b, float& gap) { return TestOverlap<true>(a, b, gap); }

Penetration CapsulePenetration(const WorldShape& capsule, const WorldShape& other) {
    if (other.Type == WorldShape::Kind::Capsule)
        return CapsuleCapsulePenetration(capsule, other);
    return CapsuleBoxPenetration(capsule, other);
}

} // namespace Geometry
} // namespace Physics
