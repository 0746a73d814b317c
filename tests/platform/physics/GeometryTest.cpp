/*
 * Tests the shape queries under the physics world on their own: overlap, the gap between shapes,
 * the distance from a segment to a box, and the push that separates a capsule from another shape.
 * Hand-made cases sit close to the boundaries, and seeded random cases compare a fast path or
 * closed form with a slower reference. Overlap and gap cases also run with the shapes swapped,
 * because the answer must not depend on their order. Distances are taken between cores, meaning
 * the segment, point or solid box, before the radii are subtracted.
 */
#include "platform/physics/Geometry.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using Core::Quaternion;
using Core::Vector3;
using Physics::WorldShape;
namespace Geometry = Physics::Geometry;

namespace {

// Takes half extents, not full sizes, and angles in degrees. The three axes are the unit
// directions turned by the same rotation, so they stay perpendicular and of length one.
WorldShape Box(Vector3 center, Vector3 half, Vector3 euler = {}) {
    const Quaternion q = Quaternion::Euler(euler);
    const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    return WorldShape::Box(center, axes, half);
}

struct OverlapCase {
    const char* Name;
    WorldShape A;
    WorldShape B;
    // Touching counts as overlapping. As an example of how tight the cases are, a unit box turned
    // by 45 degrees has an edge at x = 1.414, so a ball at x = 1.9 is 0.486 away: a radius of 0.5
    // reaches it and 0.45 does not.
    bool Overlaps;
};

// Each pair sits just inside or just outside the exact boundary, where a cruder test (bounds,
// end points only, an unrotated box) gives the other answer.
const OverlapCase OverlapCases[] = {
    {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 0, 0}, 0.5f), true},
    {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.51f, 0, 0}, 0.5f), false},
    {"sphere at capsule side", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), WorldShape::Sphere({0.99f, 1, 0}, 0.5f),
     true},
    {"sphere beyond capsule cap", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
     WorldShape::Sphere({0.6f, 2.8f, 0}, 0.4f), false},
    {"crossing capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
     WorldShape::Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f), true},
    {"parallel capsules apart", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
     WorldShape::Capsule({1.01f, 1, 0}, {1.01f, 3, 0}, 0.5f), false},
    {"sphere off box corner", Box({0, 0, 0}, {1, 1, 1}), WorldShape::Sphere({1.5f, 1.5f, 1.5f}, 0.8f), false},
    {"sphere on box corner", Box({0, 0, 0}, {1, 1, 1}), WorldShape::Sphere({1.5f, 1.5f, 1.5f}, 0.9f), true},
    {"sphere at turned box corner", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), WorldShape::Sphere({1.9f, 0, 0}, 0.5f),
     true},
    {"sphere near turned box corner", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), WorldShape::Sphere({1.9f, 0, 0}, 0.45f),
     false},
    {"capsule grazing box mid-segment", Box({0, 0, 0}, {1, 1, 1}),
     WorldShape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f), true},
    {"capsule past box edge", Box({0, 0, 0}, {1, 1, 1}), WorldShape::Capsule({-3, 1.4f, 1.4f}, {3, 1.4f, 1.4f}, 0.5f),
     false},
    {"turned boxes, bounds overlap only", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
     Box({1.3f, 0, 1.3f}, {0.5f, 0.5f, 0.5f}), false},
    {"turned boxes overlapping", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), Box({1.1f, 0, 1.1f}, {0.5f, 0.5f, 0.5f}), true},
};

TEST(PhysicsGeometry, OverlapsAtTheExactBoundary) {
    for (const OverlapCase& c : OverlapCases) {
        EXPECT_EQ(Geometry::Overlaps(c.A, c.B), c.Overlaps) << c.Name;
        EXPECT_EQ(Geometry::Overlaps(c.B, c.A), c.Overlaps) << c.Name << " (swapped)";
        // The form that also tells how far apart they are gives the same answer, and a gap on
        // its side of zero (or none, for the pairs without a reliable one).
        float gap = 0.0f;
        EXPECT_EQ(Geometry::Overlaps(c.A, c.B, gap), c.Overlaps) << c.Name;
        const bool twoBoxes = c.A.Type == WorldShape::Kind::Box && c.B.Type == WorldShape::Kind::Box;
        // A sphere is stored as a capsule with equal ends, so the ends are compared to tell real
        // segments from balls. Two real segments, like two boxes, report NaN as their gap, and
        // callers must test for it before comparing.
        const bool twoSegments = c.A.Type == WorldShape::Kind::Capsule && c.B.Type == WorldShape::Kind::Capsule &&
                                 c.A.A != c.A.B && c.B.A != c.B.B;
        if (twoBoxes || twoSegments)
            EXPECT_TRUE(std::isnan(gap)) << c.Name;
        else
            EXPECT_EQ(gap <= 0.0f, c.Overlaps) << c.Name << ": gap " << gap;
    }
}

// The closed-form segment-box distance against a dense walk along the segment.
// The gap is the distance between the cores less the reach, as the contact pass relies on it
// to keep answers while shapes move by less.
TEST(PhysicsGeometry, OverlapGapIsTheDistanceLessTheReach) {
    struct GapCase {
        const char* Name;
        WorldShape A;
        WorldShape B;
        // Core distance less the radii, negative when overlapping. Balls 4 apart with radii 1 and
        // 0.5 give 2.5. A core inside a box has distance 0, so the ball in the box gives -1
        // however deep it lies: this is not the depth needed to push it out.
        float Gap;
    };
    const GapCase cases[] = {
        {"balls apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({4, 0, 0}, 0.5f), 2.5f},
        {"balls deep", WorldShape::Sphere({0, 0, 0}, 2), WorldShape::Sphere({0, 1, 0}, 1), -2.0f},
        {"ball beside a capsule", WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f), WorldShape::Sphere({3, 2, 0}, 1),
         1.5f},
        {"ball over a box", Box({0, 0, 0}, {5, 1, 5}), WorldShape::Sphere({2, 4, 1}, 1), 2.0f},
        {"ball inside a box", Box({0, 0, 0}, {5, 1, 5}), WorldShape::Sphere({2, 0, 1}, 1), -1.0f},
        {"capsule over a turned box", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
         WorldShape::Capsule({-3, 3, 0}, {3, 3, 0}, 0.5f), 1.5f},
    };
    for (const GapCase& c : cases)
        for (bool swapped : {false, true}) {
            // Set afresh for each order, so a value left by the previous call cannot pass for an
            // answer.
            float gap = 0.0f;
            const bool touching = swapped ? Geometry::Overlaps(c.B, c.A, gap) : Geometry::Overlaps(c.A, c.B, gap);
            EXPECT_NEAR(gap, c.Gap, 1e-5f) << c.Name << (swapped ? " (swapped)" : "");
            EXPECT_EQ(touching, c.Gap <= 0.0f) << c.Name;
        }
}

// A ball against a segment takes a short way; its gap must be the general segment test's to the
// bit, in either order, or kept answers would not match the answers of a plain test.
TEST(PhysicsGeometry, BallAndSegmentGapIsTheSegmentTestsToTheBit) {
    struct BallCase {
        Vector3 Ball;
        Vector3 A;
        Vector3 B;
    };
    std::vector<BallCase> cases = {
        {{3, 2, 0}, {0, 0, 0}, {0, 4, 0}},          // beside the middle
        {{0, 6, 0}, {0, 0, 0}, {0, 4, 0}},          // beyond an end, on the line
        {{1, -2, 1}, {0, 0, 0}, {0, 4, 0}},         // before the start
        {{0, 2, 0}, {0, 0, 0}, {0, 4, 0}},          // on the segment
        {{-0.0f, 0, -0.0f}, {0, -1, 0}, {0, 1, 0}}, // negative zeros
        {{1, 1, 1}, {2, 2, 2}, {2, 2, 2.000001f}},  // a segment of almost no length
    };
    // A fixed seed makes a failure repeatable. The random cases add ordinary positions to the
    // special ones above.
    Core::Random random(7);
    for (int i = 0; i < 200; ++i)
        cases.push_back({{random.Range(-50.0f, 50.0f), random.Range(-5.0f, 5.0f), random.Range(-50.0f, 50.0f)},
                         {random.Range(-50.0f, 50.0f), random.Range(-5.0f, 5.0f), random.Range(-50.0f, 50.0f)},
                         {random.Range(-50.0f, 50.0f), random.Range(-5.0f, 5.0f), random.Range(-50.0f, 50.0f)}});
    for (const BallCase& c : cases) {
        const WorldShape ball = WorldShape::Sphere(c.Ball, 10.0f);
        const WorldShape capsule = WorldShape::Capsule(c.A, c.B, 0.4f);
        Vector3 c1;
        Vector3 c2;
        // The ball goes in as a segment whose ends are the same point, and 10.4 is the sum of the
        // radii 10 and 0.4. Each argument order has its own reference value, since rounding may
        // differ between them.
        const float ballFirst = std::sqrt(Geometry::SegmentSegmentDistanceSq(c.Ball, c.Ball, c.A, c.B, c1, c2)) - 10.4f;
        const float ballSecond =
            std::sqrt(Geometry::SegmentSegmentDistanceSq(c.A, c.B, c.Ball, c.Ball, c1, c2)) - 10.4f;
        float gap = 0.0f;
        Geometry::Overlaps(ball, capsule, gap);
        // Compares exactly, without a tolerance, because a difference in the last bit could turn a
        // touching pair into a separate one.
        EXPECT_EQ(gap, ballFirst) << c.Ball.x << " " << c.Ball.y << " " << c.Ball.z;
        Geometry::Overlaps(capsule, ball, gap);
        EXPECT_EQ(gap, ballSecond) << c.Ball.x << " " << c.Ball.y << " " << c.Ball.z;
    }
}

TEST(PhysicsGeometry, SegmentBoxDistanceMatchesSampling) {
    Core::Random random(7);
    auto point = [&](float range) {
        return Vector3{random.Range(-range, range), random.Range(-range, range), random.Range(-range, range)};
    };
    for (int trial = 0; trial < 300; ++trial) {
        // The same helper supplies the centre within 1 unit and the turn within 180 degrees on
        // each axis. Half extents start at 0.1, so no box is flat.
        const WorldShape box =
            Box(point(1), {random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f)}, point(180));
        const Vector3 a = point(4);
        const Vector3 b = point(4);
        Vector3 onSegment;
        const float exact = std::sqrt(Geometry::SegmentBoxDistanceSq(a, b, box, onSegment));
        float sampled = 1e30f;
        // The 2001 samples include both ends. The longest possible segment is about 13.9, so the
        // nearest sample is at most 0.0035 from the true closest point, which the 0.01 tolerance
        // below covers.
        for (int i = 0; i <= 2000; ++i) {
            const Vector3 p = a + (b - a) * (static_cast<float>(i) / 2000.0f);
            sampled = std::min(sampled, Vector3::Distance(p, Geometry::ClosestPointOnBox(p, box)));
        }
        // Sampling can only overestimate the minimum, so the exact value may exceed it by no more
        // than rounding. The check after it limits the error in the other direction.
        ASSERT_LE(exact, sampled + 1e-4f) << "trial " << trial;
        ASSERT_NEAR(exact, sampled, 0.01f) << "trial " << trial;
        // The returned point must itself lie at the reported distance, not just accompany a
        // correct number.
        ASSERT_NEAR(Vector3::Distance(onSegment, Geometry::ClosestPointOnBox(onSegment, box)), exact, 1e-3f);
    }
}

struct PenetrationCase {
    const char* Name;
    WorldShape Capsule;
    WorldShape Other;
    // Points from the other shape towards the capsule, so moving the capsule by Normal * Depth
    // brings the two to touching. A negative depth is the size of a gap.
    Vector3 Normal;
    float Depth;
};

// In the floor case the capsule's bottom is at 0.45 - 0.5 = -0.05, which gives a depth of 0.05. In
// the thin wall the segment is 0.05 from the near face, so the way out is 0.05 + 0.5 = 0.55, while
// the far side would take 0.65. For the separated pair, 1.5 between the cores less both radii
// leaves a gap of 0.5.
const PenetrationCase PenetrationCases[] = {
    {"resting into floor",
     WorldShape::Capsule({0, 0.45f, 0}, {0, 1.5f, 0}, 0.5f),
     Box({0, -0.5f, 0}, {5, 0.5f, 5}),
     {0, 1, 0},
     0.05f},
    {"against a wall",
     WorldShape::Capsule({0.8f, 0.5f, 0}, {0.8f, 1.5f, 0}, 0.5f),
     Box({0, 1, 0}, {0.5f, 2, 5}),
     {1, 0, 0},
     0.2f},
    // The segment itself is inside the wall, past nothing yet: out the near side, not the far one.
    {"sunk into a thin wall",
     WorldShape::Capsule({-0.05f, 0.6f, 0}, {-0.05f, 1.6f, 0}, 0.5f),
     Box({0, 1, 0}, {0.1f, 2, 5}),
     {-1, 0, 0},
     0.55f},
    {"other capsule",
     WorldShape::Capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f),
     WorldShape::Capsule({0.6f, 0.5f, 0}, {0.6f, 1.5f, 0}, 0.5f),
     {-1, 0, 0},
     0.4f},
    {"apart by a gap",
     WorldShape::Capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f),
     WorldShape::Sphere({0, 3, 0}, 0.5f),
     {0, -1, 0},
     -0.5f},
};

TEST(PhysicsGeometry, CapsulePenetrationPushesOutTheShortWay) {
    for (const PenetrationCase& c : PenetrationCases) {
        // The capsule to be moved goes first, and swapping the arguments would ask for the push on
        // the other shape.
        const Physics::Penetration p = Geometry::CapsulePenetration(c.Capsule, c.Other);
        EXPECT_NEAR(p.Depth, c.Depth, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Normal.x, c.Normal.x, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Normal.y, c.Normal.y, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Normal.z, c.Normal.z, 1e-4f) << c.Name;
    }
}

} // namespace
