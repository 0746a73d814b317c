/*
 * Checks when an audio source counts as playing: its one clip runs out by real time unless looped,
 * and changing the clip or disabling the source stops it. One-shots are recorded as plays, but
 * neither set the clip nor make the source count as playing.
 */
#include "platform/media/AudioSource.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Media;

namespace {

class MediaAudioSource : public TestSupport::WorldTest {
protected:
    AudioSource& source = T.CreateWith<AudioSource>("voice");
    const AudioClip roar{"roar", 0.5f};
};

TEST_F(MediaAudioSource, AClipPlaysForItsLengthInRealTime) {
    source.SetClip(roar);
    source.Play();
    T.World.GetTime().SetTimeScale(0); // sounds play on through a pause
    // At 0.02 s a frame, 24 frames make 0.48 s of the 0.5 s clip; the next one reaches its end.
    T.StepFrames(24);
    EXPECT_TRUE(source.IsPlaying());
    T.StepFrame();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MediaAudioSource, ALoopPlaysUntilStoppedAndANewClipStopsIt) {
    source._loop = true;
    source.SetClip(roar);
    source.Play();
    T.StepSeconds(2);
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip({"growl", 1.0f});
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MediaAudioSource, OneShotsLayerOverWithoutTouchingTheClip) {
    source.SetVolume(0.5f);
    source.PlayOneShot(roar, 0.5f);
    source.PlayOneShot({}, 1.0f); // absent: nothing
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Clip().IsAbsent());
    ASSERT_EQ(source.Plays().size(), 1u);
    EXPECT_TRUE(source.Plays()[0].OneShot);
    // The source's volume and the shot's own multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(source.Plays()[0].Volume, 0.25f);
}

TEST_F(MediaAudioSource, NothingPlaysWithoutAClipAndSwitchingOffStops) {
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Plays().empty());

    source.SetClip(roar);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
