/*
 * Checks the generator behind Random against known raw outputs, then the replay, bounds and
 * distribution of the values drawn from it. Extreme draws are far too rare to wait for, so the
 * bound tests work backwards from a wanted raw output to a state that produces it and install that
 * with SetState. The statistical tests use fixed seeds, so they see the same numbers on each run
 * and their tolerances cannot fail by chance.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

namespace Core {
namespace {

// Multiplicative inverse modulo 2^32 of an odd number (Newton's iteration).
constexpr uint32_t InverseOdd(uint32_t a) {
    uint32_t x = a;
    // An odd number is its own inverse modulo 8 (9 * 9 = 81 = 10 * 8 + 1), so the first guess has
    // 3 correct low bits. Each pass doubles that: 6, 12, 24, 48, which covers 32 bits by the
    // fourth. Even numbers have no inverse modulo 2^32.
    for (int i = 0; i < 5; ++i)
        x *= 2u - a * x;
    return x;
}

// A generator state whose next raw output is the given value: the output depends on the second
// word only, through rotl(s1 * 5, 7) * 9, which is undone here.
Random::State StateWithNextOutput(uint32_t output) {
    // The steps are undone last to first: divide by 9, rotate right by 7, divide by 5. Unsigned
    // wrap-around makes multiplying by the inverse an exact division.
    uint32_t rotated = output * InverseOdd(9);
    uint32_t times5 = (rotated >> 7) | (rotated << 25);
    // The other three words do not affect the next output; being non-zero, they keep the state
    // from being all zero.
    return Random::State{{0x12345678u, times5 * InverseOdd(5), 0x9abcdef0u, 0x0fedcba9u}};
}

TEST(RandomTest, ReproducesTheReferenceSequence) {
    // Splitmix64 seeding plus xoshiro128**, computed independently of this implementation.
    struct Case {
        uint64_t Seed;
        std::vector<uint32_t> Outputs;
    };
    // Seed 0 is included because seeding must spread even that into a working state.
    const std::vector<Case> cases = {
        {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405, 0x5c95a8da}},
        {42, {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6, 0xa66be2a9}},
    };
    for (const Case& c : cases) {
        Random random(c.Seed);
        for (uint32_t expected : c.Outputs)
            EXPECT_EQ(random.NextUInt(), expected) << "seed " << c.Seed;
    }
}

TEST(RandomTest, SameSeedGivesTheSameDrawsAndStateReplays) {
    // Mixes all kinds of draw in one sequence, so a kind that consumed a different amount of the
    // stream would shift everything after it.
    auto draws = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.Value());
            out.push_back(r.Range(-3.0f, 7.0f));
            out.push_back(static_cast<float>(r.Range(0, 1000)));
            out.push_back(r.InsideUnitSphere().x);
            out.push_back(r.OnUnitSphere().y);
            out.push_back(r.Rotation().w);
        }
        return out;
    };
    Random a(1234), b(1234), c(1235);
    EXPECT_EQ(draws(a), draws(b));
    EXPECT_NE(draws(a), draws(c));

    // By now this generator is 100 rounds in, so the replay starts in the middle of its sequence,
    // not at a seed.
    Random::State saved = a.GetState();
    std::vector<float> first = draws(a);
    a.SetState(saved);
    EXPECT_EQ(draws(a), first);

    // Reseeding a used generator must leave nothing over from its earlier draws.
    b.SetSeed(99);
    Random fresh(99);
    EXPECT_EQ(draws(b), draws(fresh));
}

TEST(RandomTest, AnAllZeroStateDoesNotStick) {
    Random random;
    // The generator's update maps four zero words to themselves, so taken literally this state
    // would output 0 forever.
    random.SetState(Random::State{});
    uint32_t combined = 0;
    // A single output of 0 is legitimate, so four are combined before judging.
    for (int i = 0; i < 4; ++i)
        combined |= random.NextUInt();
    EXPECT_NE(combined, 0u);
}

TEST(RandomTest, FloatDrawsIncludeBothBounds) {
    Random random;
    // The extreme raw outputs map to exactly 1 and exactly 0.
    random.SetState(StateWithNextOutput(0xffffffffu));
    EXPECT_EQ(random.Value(), 1.0f);
    random.SetState(StateWithNextOutput(1u));
    EXPECT_EQ(random.Value(), 0.0f);
    random.SetState(StateWithNextOutput(0xffffffffu));
    // Computing 0.1 + 1 * (0.7 - 0.1) in float may miss 0.7 by a rounding step, but the bound has
    // to come out exactly.
    EXPECT_EQ(random.Range(0.1f, 0.7f), 0.7f);
    random.SetState(StateWithNextOutput(1u));
    EXPECT_EQ(random.Range(0.1f, 0.7f), 0.1f);

    // Between two neighbouring floats every draw is one of them, and both come up.
    const float low = 1.0f;
    const float high = std::nextafter(1.0f, 2.0f);
    std::map<float, int> seen;
    for (int i = 0; i < 1000; ++i)
        ++seen[random.Range(low, high)];
    // A third value would mean that rounding left the range.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[low], 0);
    EXPECT_GT(seen[high], 0);
}

TEST(RandomTest, FloatDrawsStayWithinTheirBounds) {
    struct Case {
        float Min, Max;
    };
    const float big = std::numeric_limits<float>::max();
    // Covers reversed bounds, equal bounds and the full float range, whose width of twice the
    // largest float overflows to infinity if computed directly.
    const std::vector<Case> cases = {{0, 1}, {0.1f, 0.7f}, {-5, -4.9f}, {5, 1}, {-big, big}, {3, 3}};
    Random random(7);
    for (const Case& c : cases) {
        // Range takes the bounds in either order, so they are sorted before checking.
        float low = std::min(c.Min, c.Max), high = std::max(c.Min, c.Max);
        for (int i = 0; i < 20000; ++i) {
            float v = random.Range(c.Min, c.Max);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
        }
    }
    for (int i = 0; i < 20000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, IntegerDrawsExcludeMaxAndAreRoughlyUniform) {
    Random random(2024);
    constexpr int Draws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i)
        ++counts[random.Range(-2, 4)];
    // The values are -2 to 3, about 10000 draws each; the allowed 1000 is some eleven standard
    // deviations.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (auto [value, count] : counts)
        EXPECT_NEAR(count, Draws / 6, Draws / 60) << "value " << value;

    // An empty or reversed integer range yields its first argument, unlike the float version,
    // which accepts reversed bounds.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
    // This range spans 2^32 - 1 values, more than an int can count, so the width has to be worked
    // out unsigned or wider.
    const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = random.Range(lowest, highest);
        ASSERT_LT(v, highest);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, PointsAreUniformInTheBallAndOnTheSphere) {
    Random random(5);
    constexpr int Draws = 40000;
    int innerBall = 0, innerDisc = 0;
    Vector3 ballSum{}, sphereSum{};
    for (int i = 0; i < Draws; ++i) {
        Vector3 p = random.InsideUnitSphere();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        // Adds 1 when the point is in the inner half radius. The expected shares are 0.5 cubed for
        // the ball and 0.5 squared for the disc; picking the radius uniformly would give 0.5 for
        // both.
        innerBall += p.Magnitude() <= 0.5f;
        ballSum += p;

        Vector2 d = random.InsideUnitCircle();
        ASSERT_LE(d.SqrMagnitude(), 1.0f);
        innerDisc += d.Magnitude() <= 0.5f;

        Vector3 s = random.OnUnitSphere();
        ASSERT_NEAR(s.Magnitude(), 1.0f, 1e-6f);
        sphereSum += s;

        Quaternion q = random.Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
    // Uniform in volume: an eighth of the ball lies within half the radius, a quarter of the disc.
    EXPECT_NEAR(innerBall / double(Draws), 0.125, 0.01);
    EXPECT_NEAR(innerDisc / double(Draws), 0.25, 0.015);
    // Directions that favour no side cancel out, so the mean lies near the centre.
    EXPECT_LT((ballSum / Draws).Magnitude(), 0.02f);
    EXPECT_LT((sphereSum / Draws).Magnitude(), 0.02f);
}

TEST(RandomTest, RotationsTurnForwardEveryWay) {
    // A uniform rotation carries +z to a uniform direction: about half of them point backwards.
    Random random(11);
    constexpr int Draws = 20000;
    int backwards = 0;
    for (int i = 0; i < Draws; ++i)
        backwards += (random.Rotation() * Vector3::Forward()).z < 0;
    // The standard error is about 0.0035, so 0.02 leaves more than five of them. Rotations crowded
    // around the identity would leave too few pointing backwards.
    EXPECT_NEAR(backwards / double(Draws), 0.5, 0.02);
}

} // namespace
} // namespace Core
