/*
 * Checks the Mathf helpers with tables of inputs and expected results, then by running the damping
 * functions frame by frame. The rounding tests cover ties, the processor's rounding mode, and
 * values that do not fit an int. The damping tests do not compare exact curves; they check
 * properties at each frame, feeding the returned value and the velocity, which is updated through
 * a reference, into the next call.
 */
#include "platform/core/Mathf.h"

#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace Core {
namespace {

struct RoundCase {
    float In;
    float Expected;
};

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The value 0.49999997 is the float
// just below 0.5, where adding 0.5 and flooring would wrongly give 1, because the sum itself
// rounds up to 1. Near 8388608 floats are at their last half steps; from there on each one is
// already whole.
const std::vector<RoundCase> RoundTable = {
    {0.5f, 0},
    {1.5f, 2},
    {2.5f, 2},
    {3.5f, 4},
    {-0.5f, 0},
    {-1.5f, -2},
    {-2.5f, -2},
    {0.49999997f, 0},
    {1.4f, 1},
    {1.6f, 2},
    {-1.4f, -1},
    {-1.6f, -2},
    {0, 0},
    {7, 7},
    {-7, -7},
    {0.5000001f, 1},
    {8388607.5f, 8388608},
    {-8388606.5f, -8388606},
    {16777216, 16777216},
    {1e20f, 1e20f},
};

// Puts the default rounding mode back even when an assertion leaves the test early.
struct RoundingModeGuard {
    // The rounding mode belongs to the thread, not to the test, so a mode left behind would
    // disturb later tests.
    ~RoundingModeGuard() { std::fesetround(FE_TONEAREST); }
};

TEST(MathfTest, RoundTiesToEvenInEveryRoundingMode) {
    RoundingModeGuard guard;
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const RoundCase& c : RoundTable) {
            EXPECT_EQ(Mathf::Round(c.In), c.Expected) << c.In << " in rounding mode " << mode;
            // Leaves out 1e20, which does not fit an int, so that the cast of the expected value
            // stays defined.
            if (std::abs(c.Expected) < 1e9f) {
                EXPECT_EQ(Mathf::RoundToInt(c.In), static_cast<int>(c.Expected)) << c.In << " in mode " << mode;
            }
        }
    }
}

TEST(MathfTest, IntegerConversionsSaturateAndMapNaNToZero) {
    struct Case {
        float In;
        int Floor, Ceil, Round;
    };
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const std::vector<Case> cases = {
        {1.2f, 1, 2, 1},
        {-1.2f, -2, -1, -1},
        {3, 3, 3, 3},
        {-0.0f, 0, 0, 0},
        {3e9f, Max, Max, Max},
        {-3e9f, Min, Min, Min},
        {std::numeric_limits<float>::infinity(), Max, Max, Max},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.In), c.Floor) << c.In;
        EXPECT_EQ(Mathf::CeilToInt(c.In), c.Ceil) << c.In;
        EXPECT_EQ(Mathf::RoundToInt(c.In), c.Round) << c.In;
    }
}

TEST(MathfTest, ClampLerpAndSign) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 10), 7);
    EXPECT_EQ(Mathf::Clamp(11, 1, 10), 10);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 3), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    // Without the clamp t = 3 runs past the end: 2 + (4 - 2) * 3 = 8, where Lerp stops at 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    // An empty range would divide by zero; the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 9), 0.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the operands: a gap of 0.0005 passes at 1000, while the smaller gap
    // of 0.0001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0005f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    struct Case {
        float Current, Target, Delta;
    };
    // Results lie above -180 and up to 180. A half turn is therefore reported as +180 in both
    // directions, and whole turns drop out: 720 to 45 is 45.
    const std::vector<Case> cases = {
        {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
        {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {-30, 30, 60},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.Current, c.Target), c.Delta, 1e-4f) << c.Current << " -> " << c.Target;

    EXPECT_NEAR(Mathf::Repeat(370, 360), 10, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // A step longer than the remaining 20 degrees lands on the target as given, 10, not on the
    // equivalent 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(1, 10, 4), 5.0f);
    EXPECT_EQ(Mathf::MoveTowards(1, -10, 4), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(1, 2, 4), 2.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    struct Case {
        float Start, Target, StartVelocity, SmoothTime, MaxSpeed;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {0, 10, 0, 0.3f, inf}, {10, -5, 0, 0.3f, 20}, {0, 100, 0, 0.5f, 30},  {0, 10, -40, 0.3f, inf},
        {5, 6, 0, 0, inf},     {0, 1, 30, 0.3f, inf}, {4, 0, -25, 0.2f, inf},
    };
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        float value = c.Start;
        float velocity = c.StartVelocity;
        // Turns the overshoot check into one comparison for both directions: moving from 10 down
        // to -5, direction is -1, and a next value of -6 gives (-6 + 5) * -1 = 1, which fails.
        float direction = c.Target > c.Start ? 1.0f : -1.0f;
        for (int frame = 0; frame < 600; ++frame) {
            float next = Mathf::SmoothDamp(value, c.Target, velocity, c.SmoothTime, c.MaxSpeed, dt);
            ASSERT_LE((next - c.Target) * direction, 0.0f) << "overshot at frame " << frame;
            if (frame > 60 || c.StartVelocity == 0.0f) {
                // The limit bites in the rows with a finite MaxSpeed: 20 allows about 0.333 per
                // frame and 30 allows 0.5. The factor 1.0001 leaves room for float rounding.
                EXPECT_LE(std::abs(next - value), c.MaxSpeed * dt * 1.0001f) << "too fast at frame " << frame;
            }
            value = next;
        }
        EXPECT_NEAR(value, c.Target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampWithZeroFrameTimeStaysFinite) {
    float velocity = 0.0f;
    // At the target with no time passing, a velocity computed as distance over time would be 0 /
    // 0, so a zero frame time needs its own handling.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, 10, 0), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, 10, 0), 1.0f);
    // No time has passed, so the velocity must be kept for the next frame as well as the value.
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfTest, SmoothDampVectorConvergesWithoutOvershoot) {
    struct Case {
        Vector3 StartVelocity;
        float MaxSpeed;
    };
    const Vector3 target{3, -1, 4};
    const float inf = std::numeric_limits<float>::infinity();
    // The second row starts towards the target at 12 times its distance per second, which would
    // carry it past within a few frames if nothing held it back.
    const std::vector<Case> cases = {{{0, 0, 0}, 5.0f}, {target * 12.0f, inf}};
    const float dt = 0.02f;
    for (const Case& c : cases) {
        Vector3 value{0, 0, 0};
        Vector3 velocity = c.StartVelocity;
        for (int frame = 0; frame < 300; ++frame) {
            Vector3 next = Mathf::SmoothDamp(value, target, velocity, 0.25f, c.MaxSpeed, dt);
            // Movement starts at the origin, so target is also the direction of travel, and a
            // positive dot product means that next lies beyond the plane through the target.
            // Starting elsewhere would need the start subtracted.
            ASSERT_LE(Vector3::Dot(next - target, target), 1e-6f) << "past the target at frame " << frame;
            EXPECT_LE(Vector3::Distance(next, value), c.MaxSpeed * dt * 1.0001f);
            value = next;
        }
        EXPECT_NEAR(Vector3::Distance(value, target), 0.0f, 1e-3f);
    }
}

} // namespace
} // namespace Core
