/*
 * Plays a half second animation by stepping frames and checks its progress, its restart and its
 * behaviour while the time scale is 0.
 */
#include "platform/ui/UiAnimation.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace UI;

namespace {

class UiOneShotAnimation : public TestSupport::WorldTest {
protected:
    UiAnimation& flash = T.CreateWith<UiAnimation>("overlay");
    void SetUp() override { flash._duration = 0.5f; }
};

TEST_F(UiOneShotAnimation, PlaysOnceOverItsDurationAndRestartsFromTheBeginning) {
    EXPECT_FALSE(flash.IsPlaying());
    flash.Play();
    EXPECT_FLOAT_EQ(flash.Progress(), 0.0f);
    T.StepFrames(10);
    // Ten frames make 0.2 seconds, or 0.4 of the duration; the 25 frames after the restart make
    // exactly 0.5.
    EXPECT_NEAR(flash.Progress(), 0.4f, 1e-4f);
    flash.Play();
    EXPECT_FLOAT_EQ(flash.Progress(), 0.0f) << "from the start again";
    T.StepFrames(25);
    EXPECT_FALSE(flash.IsPlaying());
    EXPECT_FLOAT_EQ(flash.Progress(), 1.0f);
    EXPECT_EQ(flash.PlayCount(), 2);
}

TEST_F(UiOneShotAnimation, UnscaledTimeRunsThroughAPause) {
    T.World.GetTime().SetTimeScale(0);
    flash.Play();
    // Thirty frames are 0.6 seconds, longer than the duration, so only the stopped scaled time
    // keeps it playing.
    T.StepFrames(30);
    EXPECT_TRUE(flash.IsPlaying()) << "scaled time stands still";
    flash._unscaledTime = true;
    flash.Play();
    T.StepFrames(30);
    EXPECT_FALSE(flash.IsPlaying());
}

} // namespace
