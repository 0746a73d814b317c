/*
 * Checks when a particle effect counts as playing: a play ends by itself after the duration in
 * scaled game time, unless it loops. Stopping it or deactivating its object ends it sooner, and
 * bursts are counted whether or not it plays.
 */
#include "platform/media/ParticleEffect.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Media;

namespace {

class MediaParticleEffect : public TestSupport::WorldTest {
protected:
    ParticleEffect& fx = T.CreateWith<ParticleEffect>("fx");
    void SetUp() override { fx._duration = 0.5f; }
};

TEST_F(MediaParticleEffect, APlayStopsByItselfAfterItsDurationUnlessItLoops) {
    fx.Play();
    T.StepFrames(24); // 0.48 s
    EXPECT_TRUE(fx.IsPlaying());
    T.StepFrame(); // 0.5 s
    EXPECT_FALSE(fx.IsPlaying());

    fx._looping = true;
    fx.Play();
    T.StepSeconds(3);
    EXPECT_TRUE(fx.IsPlaying());
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(MediaParticleEffect, APauseHoldsThePlay) {
    fx.Play();
    T.StepFrames(10);
    T.World.GetTime().SetTimeScale(0);
    // Ten times the duration, none of which counts; the 10 frames before and 15 after make up the
    // 25 that a play lasts.
    T.StepSeconds(5);
    EXPECT_TRUE(fx.IsPlaying());
    T.World.GetTime().SetTimeScale(1);
    T.StepFrames(14);
    EXPECT_TRUE(fx.IsPlaying());
    T.StepFrame();
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(MediaParticleEffect, PlayingAgainKeepsTheStartAndSwitchingOffStops) {
    fx.Play();
    T.StepFrames(20);
    // Ignored while playing: the end stays 25 frames after the first call, 20 before this one and
    // 5 after.
    fx.Play();
    EXPECT_EQ(fx.PlayCount(), 1);
    T.StepFrames(5);
    EXPECT_FALSE(fx.IsPlaying()) << "ended on the first play's schedule";

    fx.Play();
    fx.GetGameObject().SetActive(false);
    fx.GetGameObject().SetActive(true);
    EXPECT_FALSE(fx.IsPlaying());
    fx._playOnAwake = true;
    fx.SetEnabled(false);
    fx.SetEnabled(true);
    EXPECT_TRUE(fx.IsPlaying()) << "plays whenever it comes on";
}

TEST_F(MediaParticleEffect, EmitAddsBurstsWhetherPlayingOrNot) {
    fx.Emit(1);
    fx.Emit(3);
    // A negative count adds nothing, so the total stays 1 + 3 = 4.
    fx.Emit(-2);
    EXPECT_EQ(fx.EmittedCount(), 4);
    EXPECT_FALSE(fx.IsPlaying());
}

} // namespace
