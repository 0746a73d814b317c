/*
 * Checks how frame time turns into fixed steps and clock readings. Each case sets a frame length
 * and a time scale, runs a number of frames and counts the FixedUpdate calls on a component. The
 * other tests compare scaled, unscaled and wall-clock time, and the refusal of a negative scale.
 */
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace Core;

namespace {

class FixedCounter : public Component {
public:
    int Steps = 0;
    float SeenDelta = 0;
    void FixedUpdate() override {
        ++Steps;
        // Read inside the hook on purpose: during a fixed step DeltaTime must be the step length,
        // 0.02, even when frames last 0.05 s.
        SeenDelta = GetWorld().GetTime().DeltaTime();
    }
};

struct AccumulatorCase {
    float frameSeconds;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepAccumulator : public ::testing::TestWithParam<AccumulatorCase> {};

TEST_P(FixedStepAccumulator, RunsOneFixedStepPerFiftiethOfScaledTime) {
    const AccumulatorCase c = GetParam();
    TestSupport::TestWorld t;
    t.FrameSeconds = c.frameSeconds;
    t.World.GetTime().SetTimeScale(c.timeScale);
    auto& counter = t.CreateWith<FixedCounter>("c");
    t.StepFrames(c.frames);
    EXPECT_EQ(counter.Steps, c.expectedSteps);
    // The paused case runs no step, so SeenDelta would still hold its initial 0.
    if (counter.Steps > 0) {
        EXPECT_FLOAT_EQ(counter.SeenDelta, 0.02f);
    }
}

// Expected steps are frames * frame length * scale / 0.02, as in 4 * 0.05 / 0.02 = 10. In the last
// row each 1 s frame is cut to 1/3 s, so three give 1 s and 50 steps.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepAccumulator,
                         ::testing::Values(AccumulatorCase{0.02f, 1.0f, 50, 50},     // one per frame
                                           AccumulatorCase{1.0f / 60, 1.0f, 60, 50}, // some frames have none
                                           AccumulatorCase{0.05f, 1.0f, 4, 10},      // several in one frame
                                           AccumulatorCase{0.02f, 0.5f, 50, 25},     // slowed down
                                           AccumulatorCase{0.02f, 0.0f, 50, 0},      // paused
                                           AccumulatorCase{1.0f, 1.0f, 3, 50}));     // a stall counts 1/3 s

TEST(FrameTime, ClocksAdvanceAsDocumented) {
    TestSupport::TestWorld t;
    SimulatedWallClock* clock = t.World.SimulatedClock();
    ASSERT_NE(clock, nullptr);
    DateTime start = clock->Now();
    Time& time = t.World.GetTime();
    time.SetTimeScale(0.0f);
    t.StepFrames(50);
    EXPECT_EQ(time.FrameCount(), 50);
    EXPECT_FLOAT_EQ(time.ElapsedTime(), 0.0f);
    EXPECT_NEAR(time.UnscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(DateTime::SecondsBetween(clock->Now(), start), 1.0, 1e-4) << "the wall clock ignores pauses";
    time.SetTimeScale(2.0f);
    t.StepFrames(10);
    // Scaled time stood at 0 through the pause, so this is the last 10 frames alone: 10 * 0.02 * 2
    // = 0.4.
    EXPECT_NEAR(time.ElapsedTime(), 0.4f, 1e-5f);
    EXPECT_NEAR(time.DeltaTime(), 0.04f, 1e-6f);
}

TEST(FrameTime, RejectsNegativeTimeScale) {
    Core::LogCapture capture;
    Time time;
    time.SetTimeScale(-1.0f);
    // The refused value leaves the previous scale in place, here the default of 1, and an error is
    // logged.
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Time scale"));
}

} // namespace
