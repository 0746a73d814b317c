#pragma once

#include "platform/core/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Physics {

// An axis-aligned box in world space, used to find candidates before the exact tests.
struct Bounds {
    Core::Vector3 Min;
    Core::Vector3 Max;

    bool Intersects(const Bounds& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y && Min.z <= o.Max.z &&
               o.Min.z <= Max.z;
    }
};

// The world-space form of a collider. A sphere is a capsule whose segment has no length, so
// there are only two kinds and three pair tests.
struct WorldShape {
    enum class Kind { Capsule, Box };
    Kind Type = Kind::Capsule;
    // Capsule: the segment A-B swept by Radius.
    Core::Vector3 A;
    Core::Vector3 B;
    float Radius = 0.0f;
    // Box: centre, unit axes (the box's local x, y, z in world space) and half extents.
    Core::Vector3 Center;
    Core::Vector3 Axes[3] = {Core::Vector3::Right(), Core::Vector3::Up(), Core::Vector3::Forward()};
    Core::Vector3 HalfExtents;

    static WorldShape Sphere(const Core::Vector3& center, float radius) { return Capsule(center, center, radius); }
    static WorldShape Capsule(const Core::Vector3& a, const Core::Vector3& b, float radius) {
        WorldShape s;
        s.A = a;
        s.B = b;
        s.Radius = radius;
        return s;
    }
    static WorldShape Box(const Core::Vector3& center, const Core::Vector3 axes[3], const Core::Vector3& halfExtents);

    Bounds GetBounds() const {
        if (Type == Kind::Capsule) {
            const Core::Vector3 r{Radius, Radius, Radius};
            return {Core::Vector3{std::min(A.x, B.x), std::min(A.y, B.y), std::min(A.z, B.z)} - r,
                    Core::Vector3{std::max(A.x, B.x), std::max(A.y, B.y), std::max(A.z, B.z)} + r};
        }
        return BoxBounds();
    }
    // Every number finite (a shape built from a broken transform is not).
    bool IsFinite() const {
        if (Type == Kind::Capsule)
            return std::isfinite(A.x) && std::isfinite(A.y) && std::isfinite(A.z) && std::isfinite(B.x) &&
                   std::isfinite(B.y) && std::isfinite(B.z) && std::isfinite(Radius);
        return BoxIsFinite();
    }

private:
    Bounds BoxBounds() const;
    bool BoxIsFinite() const;
};

// A collider's own numbers that its world shape depends on (centre offset, radius, size,
// height: whichever its kind has) and its trigger and dynamic flags, compared bit for bit.
struct ShapeFields {
    Core::Vector3 Center;
    float Values[3] = {};
    uint32_t Flags = 0;
};

class Collider;

// What a full read keeps of a collider: the fields its shape was last worked out with.
struct FieldsRecord {
    const Collider* Body = nullptr;
    ShapeFields Fields;
};

// How the physics world compares recorded fields (bit for bit: 0 and -0 differ, as they may
// lead to different results) with colliders of one kind, without first fetching the kind from
// each object: one at a time, or a full read's records of the kind all at once, appending the
// places of those whose fields changed.
struct ShapeFieldsKind {
    bool (*Matches)(const Collider& collider, const ShapeFields& fields);
    void (*FindChanged)(const FieldsRecord* records, size_t count, std::vector<uint32_t>& changed);
};

// A kind's FindChanged, its Matches worked into the loop.
template <bool (*Matches)(const Collider&, const ShapeFields&)>
void FindChangedFields(const FieldsRecord* records, size_t count, std::vector<uint32_t>& changed) {
    for (size_t i = 0; i < count; ++i)
        if (!Matches(*records[i].Body, records[i].Fields))
            changed.push_back(static_cast<uint32_t>(i));
}

// How far to move a shape, and along which unit direction, to end its overlap with another.
// Depth is negative when the shapes are apart by that distance.
struct Penetration {
    Core::Vector3 Normal;
    float Depth = 0.0f;
};

namespace Geometry {

// Closest point to p on the segment a-b.
Core::Vector3 ClosestPointOnSegment(const Core::Vector3& p, const Core::Vector3& a, const Core::Vector3& b);
// Squared distance between segments p1-q1 and p2-q2; c1 and c2 receive the closest points.
float SegmentSegmentDistanceSq(const Core::Vector3& p1, const Core::Vector3& q1, const Core::Vector3& p2,
                               const Core::Vector3& q2, Core::Vector3& c1, Core::Vector3& c2);
// Squared distance between the segment a-b and a box; onSegment receives the segment point
// nearest the box (the first one along a-b when several touch it).
float SegmentBoxDistanceSq(const Core::Vector3& a, const Core::Vector3& b, const WorldShape& box,
                           Core::Vector3& onSegment);
// Closest point of the box (surface or inside) to p.
Core::Vector3 ClosestPointOnBox(const Core::Vector3& p, const WorldShape& box);

// True when the shapes overlap or touch.
bool Overlaps(const WorldShape& a, const WorldShape& b);
// The same answer, and how far apart the shapes are as it was worked out: the distance between
// their cores less their reach, negative when they overlap, accurate to rounding. Not a number
// for the pairs that give no such distance (two boxes) or not reliably (two capsules that are
// not balls, whose segments may be nearly parallel).
bool Overlaps(const WorldShape& a, const WorldShape& b, float& gap);
// How to push capsule out of other: the shortest way when they are apart or merely overlap,
// along the best box axis when the capsule's segment has sunk into a box.
Penetration CapsulePenetration(const WorldShape& capsule, const WorldShape& other);

} // namespace Geometry
} // namespace Physics
