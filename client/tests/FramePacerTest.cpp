#include "client/FramePacer.h"

#include <gtest/gtest.h>
#include <vector>

using Client::FramePacer;

namespace {

// A clock the test moves: the frame's own work, and the pacer's sleeps.
struct FakeTime {
    double Now = 100.0;
    std::vector<double> Sleeps;
    FramePacer Pacer{[this] { return Now; },
                     [this](double s) {
                         Sleeps.push_back(s);
                         Now += s;
                     }};
};

TEST(FramePacer, QuickFramesWaitForTheTargetRate) {
    FakeTime t;
    EXPECT_EQ(t.Pacer.BeginFrame(60), 0.0);
    double total = 0;
    for (int i = 0; i < 120; ++i) {
        t.Now += 0.004; // the frame's work
        const double delta = t.Pacer.BeginFrame(60);
        EXPECT_NEAR(delta, 1.0 / 60, 1e-9);
        total += delta;
    }
    EXPECT_NEAR(total, 2.0, 1e-6);
    EXPECT_EQ(t.Sleeps.size(), 120u);
}

TEST(FramePacer, OversleepingDoesNotMakeTheNextFramesEarly) {
    FakeTime t;
    int frames = 0;
    const double start = t.Now;
    // Every sleep overshoots by 3 ms; frames still begin on the 20 ms grid, never more often.
    FramePacer pacer([&t] { return t.Now; }, [&t](double s) { t.Now += s + 0.003; });
    pacer.BeginFrame(50);
    while (t.Now - start < 1.0) {
        t.Now += 0.001;
        pacer.BeginFrame(50);
        ++frames;
    }
    EXPECT_LE(frames, 50);
    EXPECT_GE(frames, 48);
}

TEST(FramePacer, ASlowFramePassesItsLengthOnWithoutABurstAfter) {
    FakeTime t;
    t.Pacer.BeginFrame(60);
    t.Now += 0.25; // a stall
    EXPECT_NEAR(t.Pacer.BeginFrame(60), 0.25, 1e-9);
    EXPECT_TRUE(t.Sleeps.empty());
    t.Now += 0.002;
    // The next frame is a whole interval after the slow one began again, not at once.
    EXPECT_NEAR(t.Pacer.BeginFrame(60), 1.0 / 60, 1e-9);
}

TEST(FramePacer, FollowsTheRateTheGameSetsAndDefaultsTo60) {
    FakeTime t;
    t.Pacer.BeginFrame(60);
    t.Now += 0.001;
    EXPECT_NEAR(t.Pacer.BeginFrame(60), 1.0 / 60, 1e-9);
    t.Now += 0.001;
    t.Pacer.BeginFrame(50); // the game asked for 50 during the last frame
    t.Now += 0.001;
    EXPECT_NEAR(t.Pacer.BeginFrame(50), 1.0 / 50, 1e-9);
    EXPECT_NEAR(FramePacer::Interval(-1), 1.0 / 60, 1e-12);
    EXPECT_NEAR(FramePacer::Interval(0), 1.0 / 60, 1e-12);
}

} // namespace
