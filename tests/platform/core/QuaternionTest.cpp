/*
 * Pins down the conventions and accuracy of Quaternion: handedness, Euler order, unit length and
 * the answers for degenerate input. The tests build a rotation with a static function, then judge
 * it by what it does, either turning a known vector or measuring an angle, because a quaternion
 * and its negation are the same rotation and comparing components would tell them apart. Direct
 * equality is kept for results that must land on a definite value, such as the identity fallback
 * or a reached target. The tests share the small helpers and tolerances below but no state, so
 * they can run in any order.
 */
#include "platform/core/Quaternion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Core {
namespace {

constexpr float VectorTolerance = 1e-5f;
// In degrees, while the vector tolerance is in plain coordinate units.
constexpr float AngleTolerance = 0.01f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = VectorTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Measures the angle between the two rotations, so q and -q count as equal. The comparison also
// fails for a NaN angle, because any ordered comparison with NaN is false. The components are
// printed on failure since the angle alone does not show what went wrong.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float toleranceDegrees = AngleTolerance) {
    EXPECT_LT(Quaternion::Angle(actual, expected), toleranceDegrees)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

// The dot product is the squared length, so an error in the length shows up about doubled: this
// accepts lengths within roughly 5e-6 of 1.
void ExpectUnit(Quaternion q) { EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f); }

// Fixes the signs that all the other tests build on: a positive yaw turns forward to the right, a
// positive pitch tips it down, and a positive roll lifts right to up.
TEST(QuaternionTest, BasicRotationsFollowTheLeftHandedFrame) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Identity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
    // A default-constructed quaternion must already be a usable rotation, not four zeros.
    EXPECT_EQ(Quaternion{}, Quaternion::Identity());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const std::vector<Vector3> angles = {{30, 0, 0},   {0, 45, 0},     {0, 0, 60},
                                         {10, 20, 30}, {-40, 170, 95}, {89, -30, 15}};
    for (Vector3 a : angles) {
        // Products apply from right to left, so the z turn reaches a vector first, then x, then y.
        // With a single non-zero angle any order would pass; the mixed triples in the list are
        // what pin the order down.
        Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::Up()) * Quaternion::AngleAxis(a.x, Vector3::Right()) *
                              Quaternion::AngleAxis(a.z, Vector3::Forward());
        ExpectSameRotation(Quaternion::Euler(a), composed);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 In;
        Vector3 Expected; // wrapped into [0, 360)
    };
    // Pitch stays strictly within ±90 here, where a rotation has a single triple, so the angles
    // themselves can be compared. -10 comes back as 350, and 720 + 15 as 15.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},       {{-10, -20, -30}, {350, 340, 330}},
        {{45, 190, 275}, {45, 190, 275}}, {{80, 359.5f, 1}, {80, 359.5f, 1}}, {{0, 720 + 15, 0}, {0, 15, 0}},
    };
    for (const Case& c : cases) {
        Vector3 out = Quaternion::Euler(c.In).EulerAngles();
        // Floats near 360 are about 3e-5 apart, so the default 1e-5 would be finer than the values
        // can express.
        ExpectNear(out, c.Expected, 1e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheSameRotationIncludingGimbalLock) {
    // At ±90 pitch the angles are not unique; the rotation they rebuild must still match.
    const std::vector<Vector3> angles = {{90, 30, 40},  {-90, 30, 40}, {270, 0, 10},   {89.999f, 12, 34},
                                         {0, 180, 180}, {180, 0, 0},   {123, 234, 345}};
    for (Vector3 a : angles) {
        Quaternion q = Quaternion::Euler(a);
        Vector3 e = q.EulerAngles();
        for (float component : {e.x, e.y, e.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        // Wider than the default because the angles are poorly determined close to ±90 pitch, as
        // with 89.999.
        ExpectSameRotation(Quaternion::Euler(e), q, 0.05f);
    }
}

// Adding 360 to -1e-6 rounds to exactly 360 in float, so a plain wrap would leave the half-open
// range [0, 360).
TEST(QuaternionTest, EulerAnglesOfATinyNegativeAngleStaysBelow360) {
    Vector3 e = Quaternion::Euler(0, -1e-6f, 0).EulerAngles();
    EXPECT_LT(e.y, 360.0f);
    EXPECT_GE(e.y, 0.0f);
}

TEST(QuaternionTest, AngleAxisRoundTripsThroughAngle) {
    // Two of the axes are not unit length, so AngleAxis has to normalize them for the result to be
    // a unit quaternion.
    const std::vector<Vector3> axes = {{0, 1, 0}, {1, 1, 0}, {-2, 0.5f, 3}};
    for (Vector3 axis : axes) {
        // Stays below 180, past which the shortest angle would no longer equal the angle put in.
        for (float degrees : {0.001f, 1.0f, 45.0f, 179.0f}) {
            Quaternion q = Quaternion::AngleAxis(degrees, axis);
            ExpectUnit(q);
            EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), degrees, 1e-3f);
            // The axis itself is left where it is.
            ExpectNear(q * axis, axis, 1e-5f);
        }
    }
    // A zero axis gives no direction to turn about, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 Forward;
        Vector3 Up;
    };
    // Forward need not be unit length, nor up perpendicular to it. The last case is nearly
    // parallel to up: their cross product is only 0.001 long, yet must still yield a precise
    // frame.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 1, 0}},           {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
        {{3, 0, -4}, {0, 1, 0}},          {{1, 1, 1}, {0, 1, 0}}, {{0, -1, 1}, {0, 1, 0}},
        {{0.2f, 0.1f, -5}, {1, 2, 0}},    {{1, 0, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}},
        {{0, 0.999f, 0.001f}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.Forward, c.Up);
        ExpectUnit(q);
        ExpectNear(q * Vector3::Forward(), c.Forward.Normalized(), 1e-5f);
        // The rotated up lies in the plane of forward and up, on up's side.
        Vector3 rotatedUp = q * Vector3::Up();
        // The cross product is the normal of the plane, so a zero dot product puts the rotated up
        // inside it. The next check rules out the upside-down solution, which lies in the same
        // plane.
        EXPECT_NEAR(Vector3::Dot(rotatedUp, Vector3::Cross(c.Forward, c.Up).Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(rotatedUp, c.Up), 0.0f);
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0));
}

TEST(QuaternionTest, LookRotationDegenerateInputsStillGiveRotations) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // With forward along up, the roll about forward is undetermined, so just the unit length and
    // the forward direction are checked.
    for (Vector3 forward : {Vector3::Up(), Vector3::Down(), Vector3(0, 5, 0)}) {
        Quaternion q = Quaternion::LookRotation(forward, Vector3::Up());
        ExpectUnit(q);
        ExpectNear(q * Vector3::Forward(), forward.Normalized());
    }
    // A zero up vector leaves the roll open in the same way, and forward must still be honoured.
    Quaternion noUp = Quaternion::LookRotation(Vector3::Right(), Vector3::Zero());
    ExpectUnit(noUp);
    ExpectNear(noUp * Vector3::Forward(), Vector3::Right());
}

TEST(QuaternionTest, FromToRotationTurnsFromOntoTo) {
    struct Case {
        Vector3 From;
        Vector3 To;
        float Degrees; // negative: the angle between the vectors
    };
    // Opposite vectors have a zero cross product, so an axis must be picked some other way; any
    // perpendicular one satisfies the checks. The last pair differs by atan(1e-4), which is
    // 0.00573 degrees, and must not collapse into a wrong direction.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}, 90},   {{1, 0, 0}, {1, 0, 0}, 0},      {{0, 2, 0}, {0, -3, 0}, 180},
        {{0, 0, 1}, {0, 0, -1}, 180}, {{1, 2, 3}, {-3, 1, 0.5f}, -1}, {{1, 0, 0}, {1, 1e-4f, 0}, 0.00572958f},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.From, c.To);
        ExpectUnit(q);
        ExpectNear(q * c.From.Normalized(), c.To.Normalized());
        float expected = c.Degrees >= 0 ? c.Degrees : Vector3::Angle(c.From, c.To);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), expected, 1e-3f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershooting) {
    const Quaternion target = Quaternion::Euler(20, 135, -10);
    Quaternion current = Quaternion::Identity();
    float remaining = Quaternion::Angle(current, target);
    int steps = 0;
    // Ends when the current rotation equals the target, so the last step has to land on it instead
    // of creeping closer.
    while (!(current == target)) {
        // No two rotations are more than 180 degrees apart, which takes 23 steps of 8, so reaching
        // 100 means the walk is stuck.
        ASSERT_LT(++steps, 100);
        Quaternion next = Quaternion::RotateTowards(current, target, 8.0f);
        float stepAngle = Quaternion::Angle(current, next);
        float nextRemaining = Quaternion::Angle(next, target);
        EXPECT_LE(stepAngle, 8.0f + 1e-3f);
        // Along the arc: what is left shrinks by exactly the step taken.
        EXPECT_NEAR(nextRemaining, std::max(0.0f, remaining - 8.0f), 1e-2f);
        current = next;
        remaining = nextRemaining;
    }
    // A partial last step counts as a whole one: a gap of 100 degrees would take 12.5 steps and so
    // 13.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(Quaternion::Angle(Quaternion::Identity(), target) / 8.0f)));
    EXPECT_EQ(Quaternion::RotateTowards(target, target, 8.0f), target);
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 360.0f), target);
}

TEST(QuaternionTest, SlerpClampsAndTakesTheShortArc) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    // Unclamped, t = 2 carries on along the same arc, from 90 to 180 degrees.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // -b is the same rotation as b: still a 45 degree half-way point, not the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(b, negB), 0.0f, 1e-4f);
}

TEST(QuaternionTest, CompositionInverseAndNormalization) {
    Quaternion a = Quaternion::Euler(10, 50, 70);
    Quaternion b = Quaternion::AngleAxis(-35, Vector3(1, 2, -1));
    Vector3 v{0.5f, -2, 3};
    // The product applies b first, then a, which is the order the Euler composition relies on.
    ExpectNear((a * b) * v, a * (b * v), 1e-5f);
    EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), 1e-5f);
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(a) * (a * v), v, 1e-5f);
    // A zero quaternion has no inverse and no direction; both Inverse and Normalized fall back to
    // the identity instead of dividing by zero.
    EXPECT_EQ(Quaternion::Inverse(Quaternion{0, 0, 0, 0}), Quaternion::Identity());

    // Length 3, but the same rotation as a once normalized.
    Quaternion scaled{a.x * 3, a.y * 3, a.z * 3, a.w * 3};
    ExpectUnit(scaled.Normalized());
    ExpectSameRotation(scaled.Normalized(), a);
    ExpectSameRotation(Quaternion::Inverse(scaled) * scaled, Quaternion::Identity());
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).Normalized(), Quaternion::Identity());
}

TEST(QuaternionTest, AngleIsAccurateForTinyDifferences) {
    Quaternion a = Quaternion::Euler(0, 30, 0);
    Quaternion b = Quaternion::Euler(0, 30.01f, 0);
    // At 0.01 degrees the cosine of the half angle differs from 1 by about 4e-9, which a float
    // cannot hold. An angle taken from the arc cosine of the dot product would read 0 and fail
    // here.
    EXPECT_NEAR(Quaternion::Angle(a, b), 0.01f, 2e-4f);
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 180, 0)), 180.0f, 1e-3f);
}

} // namespace
} // namespace Core
