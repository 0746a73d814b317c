/*
 * Checks how an AudioSource starts, times and stops its sounds, the log it keeps of them, and how
 * clip names compare. The fixture gives each test a fresh source and a half-second clip; the tests
 * drive time by stepping the world and read the result through IsPlaying and Plays.
 */
#include "platform/media/AudioSource.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Media;

namespace {

class MediaAudioSource : public TestSupport::WorldTest {
protected:
    // Built from the world in the base fixture, which C++ constructs before this member.
    AudioSource& source = T.CreateWith<AudioSource>("voice");
    const AudioClip roar{"roar", 0.5f};
};

TEST_F(MediaAudioSource, AClipPlaysForItsLengthInRealTime) {
    source.SetClip(roar);
    source.Play();
    T.World.GetTime().SetTimeScale(0); // sounds play on through a pause
    // With frames of 0.02 s, 24 of them make 0.48 s, just short of the clip's 0.5 s; the 25th
    // reaches its end.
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
    // IsPlaying speaks for the source's own clip only, so a one-shot does not turn it on.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Clip().IsAbsent());
    ASSERT_EQ(source.Plays().size(), 1u);
    EXPECT_TRUE(source.Plays()[0].OneShot);
    // The logged volume is the source's times the shot's: 0.5 * 0.5 = 0.25.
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

// The log is written over in place once full: it must still read as the latest starts, oldest
// first, with each slot's fields those of its own start.
TEST_F(MediaAudioSource, TheLogKeepsTheLatestStartsOldestFirst) {
    // Goes round the log twice and five starts further, so the oldest entry does not sit where
    // writing began.
    const size_t plays = AudioSource::PlayLogCapacity * 2 + 5;
    // Names alternate every two starts and volumes every three, so a field left over from a slot's
    // earlier use would show.
    for (size_t i = 0; i < plays; ++i)
        source.PlayOneShot({i % 2 == 0 ? "a/rather/long/clip/name/" + std::to_string(i) : "b", 0.1f},
                           i % 3 == 0 ? 0.5f : 1.0f);
    const PlayLog& log = source.Plays();
    ASSERT_EQ(log.size(), AudioSource::PlayLogCapacity);
    size_t i = plays - AudioSource::PlayLogCapacity;
    for (const AudioPlay& play : log) {
        SCOPED_TRACE(i);
        EXPECT_EQ(play.Clip.Name, i % 2 == 0 ? "a/rather/long/clip/name/" + std::to_string(i) : "b");
        EXPECT_FLOAT_EQ(play.Volume, i % 3 == 0 ? 0.5f : 1.0f);
        // Sequence counts from 1 while i counts from 0.
        EXPECT_EQ(play.Sequence, i + 1);
        ++i;
    }
    EXPECT_EQ(log.back().Sequence, plays);
}

// Names are kept once and shared by their copies; they compare by their text all the same.
TEST(MediaClipName, SameTextSameNameAndEmptyIsAbsent) {
    // Joined at run time so that its characters are stored apart from the literal's; the equal
    // addresses below then prove that the text is shared.
    const std::string built = std::string("sfx/") + "electric/hurt_2";
    const ClipName a{built};
    const ClipName b{"sfx/electric/hurt_2"};
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a.Text(), &b.Text());
    EXPECT_NE(a, ClipName{"sfx/electric/hurt_1"});
    EXPECT_EQ(a, built);
    EXPECT_EQ(a, "sfx/electric/hurt_2");
    EXPECT_TRUE(AudioClip{}.IsAbsent());
    EXPECT_TRUE((AudioClip{"", 1.0f}.IsAbsent()));
    EXPECT_EQ(ClipName{}, ClipName{std::string()});
    // Absence depends on the name alone: a named clip of zero length is still present.
    EXPECT_FALSE((AudioClip{"x", 0.0f}.IsAbsent()));
}

} // namespace
