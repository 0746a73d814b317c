/*
 * Checks when routines run, wait, stop and fail, by having a component record each step with the
 * frame number it happened in. A test starts a routine on the host, steps the world frame by
 * frame, and compares the whole log, which catches wrong order and wrong timing together. Frames
 * advance only when a test steps them, starting from 0, and the timings here work out to 0.02 s
 * each. The world's count of active routines shows whether stopped ones were really let go.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using ::testing::ElementsAre;

namespace {

class Host : public Component {
public:
    std::vector<std::string> Log;
    int Frame() const { return GetWorld().GetTime().FrameCount(); }
    // Produces entries such as "end@2": the step, then the frame it ran in.
    void Note(const std::string& what) { Log.push_back(what + "@" + std::to_string(Frame())); }

    Routine Seconds(float s) {
        Note("begin");
        co_await WaitForSeconds(s);
        Note("end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Note("frame");
        }
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        Note("eof");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        Note("real");
    }
    Routine Instant() {
        Note("instant");
        // Makes this a coroutine even though it never waits, so it finishes within its first pass.
        co_return;
    }
    // Calling a routine function creates it without running its body. The child therefore logs
    // nothing until StartRoutine, which is why "parent" comes before the child's first entry.
    Routine Parent(Routine child) {
        Note("parent");
        co_await StartRoutine(std::move(child));
        Note("parent-resumed");
    }
    Routine DestroyOwnerThenWait() {
        Note("before");
        // Destroys the owner from inside one of its own running routines, whose frame must stay
        // alive until it next suspends.
        GetWorld().Destroy(GetGameObject());
        Note("after-destroy"); // the rest of this pass still runs
        co_await NextFrame();
        Note("never");
    }
    Routine Throws() {
        // Waits first, so that the exception comes out while the world is resuming routines and
        // not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
};

class Routines : public TestSupport::WorldTest {
protected:
    // Belongs to the world, so the reference must not be used once the object is destroyed and a
    // frame has passed.
    Host& host = T.CreateWith<Host>("host");
};

TEST_F(Routines, FirstPassRunsInsideStartRoutine) {
    RoutineHandle h = host.StartRoutine(host.Seconds(1.0f));
    EXPECT_THAT(host.Log, ElementsAre("begin@0"));
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(Routines, ZeroSecondWaitLastsUntilTheNextFrame) {
    // Starts at frame 1 to show that the wait is counted from where the routine began, not from
    // frame 0.
    T.StepFrame();
    host.StartRoutine(host.Seconds(0.0f));
    T.StepFrame();
    EXPECT_THAT(host.Log, ElementsAre("begin@1", "end@2"));
}

TEST_F(Routines, ScaledWaitsCountGameSecondsAndFreezeAtTimeScaleZero) {
    host.StartRoutine(host.Seconds(0.1f));
    T.StepFrames(2);
    T.World.GetTime().SetTimeScale(0.0f);
    // Frozen frames add no game time but still raise the frame count. The wait of 0.1 s needs five
    // running frames, 2 + 2 + 1, and with the 50 frozen ones it ends at frame 55.
    T.StepFrames(50);
    EXPECT_THAT(host.Log, ElementsAre("begin@0"));
    T.World.GetTime().SetTimeScale(1.0f);
    T.StepFrames(2);
    EXPECT_THAT(host.Log, ElementsAre("begin@0")) << "0.08 s of game time so far";
    T.StepFrame();
    EXPECT_THAT(host.Log, ElementsAre("begin@0", "end@55"));
}

TEST_F(Routines, RealtimeWaitsRunThroughAPause) {
    T.World.GetTime().SetTimeScale(0.0f);
    host.StartRoutine(host.Realtime(0.05f));
    // 0.05 s is two and a half frames, so the wait ends on the third.
    T.StepFrames(3);
    EXPECT_THAT(host.Log, ElementsAre("real@3"));
}

TEST_F(Routines, NextFrameAndEndOfFrameWaits) {
    host.StartRoutine(host.Frames(2));
    T.StepFrame();
    host.StartRoutine(host.EndOfFrame()); // outside a frame: the end of the next one
    T.StepFrames(2);
    // Within frame 2 the next-frame wait resumes before the end-of-frame one, although both are
    // due in it.
    EXPECT_THAT(host.Log, ElementsAre("frame@1", "frame@2", "eof@2"));
}

TEST_F(Routines, StopEndsARoutineAndItsHandle) {
    RoutineHandle h = host.StartRoutine(host.Seconds(0.02f));
    host.StopRoutine(h);
    // The handle reports the stop at once, before another frame is stepped.
    EXPECT_FALSE(h.IsRunning());
    T.StepFrames(3);
    EXPECT_THAT(host.Log, ElementsAre("begin@0"));
    EXPECT_EQ(T.World.Routines().ActiveCount(), 0);
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    host.StartRoutine(host.Frames(3));
    host.SetEnabled(false);
    T.StepFrame();
    EXPECT_THAT(host.Log, ElementsAre("frame@1"));
    host.GetGameObject().SetActive(false);
    // Reactivating does not bring back what deactivation stopped: two of the three waits were
    // still to come, and none of them logs.
    host.GetGameObject().SetActive(true);
    T.StepFrames(3);
    EXPECT_THAT(host.Log, ElementsAre("frame@1"));
    EXPECT_EQ(T.World.Routines().ActiveCount(), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    host.GetGameObject().SetActive(false);
    RoutineHandle h = host.StartRoutine(host.Seconds(1));
    EXPECT_FALSE(h.IsRunning());
    // The refusal comes before the first pass, so not even "begin" is logged.
    EXPECT_TRUE(host.Log.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

TEST_F(Routines, DestructionOfTheOwnerStopsItsRoutines) {
    host.StartRoutine(host.Seconds(0.04f));
    T.World.Destroy(host.GetGameObject());
    // Runs past the 0.04 s wait, which would have ended after two frames had the routine survived.
    T.StepFrames(5);
    EXPECT_EQ(T.World.Routines().ActiveCount(), 0);
}

TEST_F(Routines, ARoutineThatDestroysItsOwnerFinishesItsPassAndIsNeverResumed) {
    std::vector<std::string>* log = &host.Log;
    T.StepFrame();
    host.StartRoutine(host.DestroyOwnerThenWait());
    // The log lives inside the destroyed host, so it is read before any frame is stepped.
    EXPECT_THAT(*log, ElementsAre("before@1", "after-destroy@1"));
    EXPECT_EQ(T.World.Routines().ActiveCount(), 0);
}

TEST_F(Routines, WaitingOnAnotherRoutineResumesWhenItCompletes) {
    host.StartRoutine(host.Parent(host.Seconds(0.04f)));
    T.StepFrames(2);
    // The child ends in frame 2 and the parent resumes in that same frame, not one later.
    EXPECT_THAT(host.Log, ElementsAre("parent@0", "begin@0", "end@2", "parent-resumed@2"));
}

TEST_F(Routines, WaitingOnAnEndedRoutineDoesNotSuspend) {
    host.StartRoutine(host.Parent(host.Instant()));
    EXPECT_THAT(host.Log, ElementsAre("parent@0", "instant@0", "parent-resumed@0"));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineWithAnError) {
    LogCapture capture;
    host.StartRoutine(host.Throws());
    // Started after the failing routine, so in frame 1 it shows that the exception does not keep
    // later routines from running.
    host.StartRoutine(host.Frames(2));
    T.StepFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
    EXPECT_THAT(host.Log, ElementsAre("frame@1", "frame@2"));
}

} // namespace
