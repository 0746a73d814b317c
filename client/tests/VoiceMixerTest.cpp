/*
 * Checks the sound path from sources in a world down to 16-bit stereo blocks, mostly by measuring
 * loudness instead of comparing exact samples. The mixer tests start generated tones directly, mix
 * a block and read its level per channel. The fixture tests go the longer way: a world step, a
 * presenter update that turns the sources' requests into mixer voices, then a mix. Each mix
 * refills the block, so a measured level belongs to the latest call.
 */
#include "client/audio/VoiceMixer.h"

#include "client/audio/AudioPresenter.h"
#include "client/audio/WavWriter.h"
#include "platform/core/World.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/AudioSource.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using Client::SoundBuffer;
using Client::VoiceMixer;
using Media::AudioGroup;

namespace {

// A steady tone (not a click) so levels can be read at any point.
std::shared_ptr<const SoundBuffer> Tone(double seconds, float level = 0.5f, int channels = 1) {
    auto sound = std::make_shared<SoundBuffer>();
    sound->Channels = channels;
    const auto frames = static_cast<size_t>(seconds * Client::AudioRate);
    // Every channel gets the same sample, interleaved, so the buffer holds frames times channels
    // values.
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            sound->Samples.push_back(level * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 48000.0f));
    return sound;
}

// Root mean square of one channel (0 left, 1 right) of an interleaved block.
double Rms(const std::vector<int16_t>& block, int channel) {
    double sum = 0.0;
    size_t n = 0;
    // Left and right samples alternate, so a step of 2 stays on one channel.
    for (size_t i = static_cast<size_t>(channel); i < block.size(); i += 2, ++n)
        sum += static_cast<double>(block[i]) * block[i];
    // Dividing by 32768 puts full scale at 1, so a sine of level 0.5 reads about 0.354. An empty
    // block gives 0 instead of a division by zero.
    return n ? std::sqrt(sum / static_cast<double>(n)) / 32768.0 : 0.0;
}

} // namespace

TEST(VoiceMixerTest, BusGainsScaleOnlyTheirOwnVoices) {
    VoiceMixer mixer;
    mixer.Start(Tone(1.0), AudioGroup::Sfx, 1.0f, 0.0f, false);
    std::vector<int16_t> block;
    mixer.Mix(4800, block);
    // 4800 frames hold 44 whole cycles of the tone, so equal gains give equal levels from block to
    // block. Dividing by this level later cancels the tone's own level and its pan.
    const double full = Rms(block, 0);
    mixer.SetBusGains({0.25f, 1.0f, 1.0f});
    // The gain moves gradually, so this block holds a blend of old and new levels; it is
    // overwritten before anything is measured.
    mixer.Mix(4800, block); // the glide
    mixer.Mix(4800, block);
    EXPECT_NEAR(Rms(block, 0) / full, 0.25, 0.01);
    mixer.SetBusGains({1.0f, 1.0f, 0.0f}); // music off: the effect is back at full
    mixer.Mix(4800, block);
    mixer.Mix(4800, block);
    EXPECT_NEAR(Rms(block, 0) / full, 1.0, 0.01);
}

TEST(VoiceMixerTest, PansKeepLoudnessAndSoundsEndOrLoop) {
    VoiceMixer mixer;
    const auto right = mixer.Start(Tone(0.1), AudioGroup::Sfx, 1.0f, 1.0f, false);
    std::vector<int16_t> block;
    mixer.Mix(2400, block);
    EXPECT_LT(Rms(block, 0), 0.001);
    EXPECT_GT(Rms(block, 1), 0.3);
    // With 2400 frames already played, 4800 more run past the end of the 4800-frame tone.
    mixer.Mix(4800, block);
    EXPECT_FALSE(mixer.IsPlaying(right)); // a tenth of a second, and over
    const auto loop = mixer.Start(Tone(0.1), AudioGroup::Music, 1.0f, 0.0f, true);
    // Ten lengths of the tone in one block. Without looping, nine tenths of it would be silence
    // and the level would fall to about 0.11 at most, under the bound below.
    mixer.Mix(48000, block);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_GT(Rms(block, 0), 0.2); // still sounding at its tenth time round
    mixer.Stop(loop, 0.01f);
    // 960 frames last 0.02 s, twice the 0.01 given to Stop, so the voice has gone by the check.
    mixer.Mix(960, block);
    EXPECT_FALSE(mixer.IsPlaying(loop));
}

TEST(VoiceMixerTest, ACrowdIsLimitedAndNeverWraps) {
    VoiceMixer mixer;
    // Ten starts more than the mixer has room for, each loud enough that their sum goes far beyond
    // full scale.
    for (size_t i = 0; i < VoiceMixer::MaxVoices + 10; ++i)
        mixer.Start(Tone(1.0, 0.9f), AudioGroup::Sfx, 1.0f, 0.0f, false);
    EXPECT_EQ(mixer.VoiceCount(), VoiceMixer::MaxVoices);
    std::vector<int16_t> block;
    mixer.Mix(4800, block);
    for (size_t i = 0; i < block.size(); i += 2)
        ASSERT_GE(block[i] * static_cast<int>(block[i + 1]), 0); // both sides alike, no wrap-around
    // Half scale must pass unchanged, while louder input is squeezed: 1.0 stays above 0.75, 1.2
    // stays below 1, and even 40 does not exceed 1.
    EXPECT_FLOAT_EQ(VoiceMixer::Limit(0.5f), 0.5f);
    EXPECT_LE(VoiceMixer::Limit(40.0f), 1.0f);
    EXPECT_LT(VoiceMixer::Limit(1.2f), 1.0f);
    EXPECT_GT(VoiceMixer::Limit(1.0f), 0.75f);
}

TEST(AudioPresenterTest, NearerIsLouderAndTheRightSideIsPannedRight) {
    Client::AudioListener listener;
    listener.Present = true;
    listener.Position = {0, 20, -10};
    listener.Reference = 25.0f;
    float nearGain = 0, nearPan = 0, farGain = 0, farPan = 0, rightGain = 0, rightPan = 0;
    // The listener is about 22.4 from this point, inside the reference distance of 25, so the gain
    // is full. The next point is about 72.8 away; a plain 25 / 72.8 would give 0.34, so the bound
    // of 0.3 asks for a steeper fall.
    Client::AudioPresenter::Place(listener, {0, 0, 0}, nearGain, nearPan);
    Client::AudioPresenter::Place(listener, {0, 0, 60}, farGain, farPan);
    Client::AudioPresenter::Place(listener, {15, 0, 0}, rightGain, rightPan);
    EXPECT_FLOAT_EQ(nearGain, 1.0f);
    EXPECT_NEAR(nearPan, 0.0f, 1e-6);
    EXPECT_LT(farGain, 0.3f);
    EXPECT_GT(rightPan, 0.5f);
    EXPECT_LE(rightPan, 0.85f);
}

// Sources in a world, played through the presenter as the window plays them.
class PresenterWorldTest : public ::testing::Test {
protected:
    // Declaration order matters: the feed is built from the world, and the presenter from the bank
    // and the mixer, so those must come first.
    Core::World World;
    Media::AudioOutput Feed{World};
    Client::SoundBank Bank;
    VoiceMixer Mixer;
    Client::AudioPresenter Presenter{Bank, Mixer};
    std::vector<int16_t> Block;

    Media::AudioSource& Source(AudioGroup group) {
        auto& source = World.CreateGameObject("Source").AddComponent<Media::AudioSource>();
        source._output = group;
        return source;
    }
    void Frame() {
        // The world steps first so the presenter sees this frame's changes, and the mix comes last
        // so it includes them. 800 frames are 1/60 s at 48000 a second, which keeps sound and
        // world time in step.
        World.Step(1.0f / 60);
        Presenter.Update(Feed, nullptr, {});
        Mixer.Mix(800, Block);
    }
};

TEST_F(PresenterWorldTest, ASoundOfASourceDestroyedInTheSameFrameIsStillHeard) {
    Media::AudioSource& source = Source(AudioGroup::Sfx);
    source.PlayOneShot({"sfx/fire/fizzle", 1.0f});
    // Destroyed before any frame has run, so the play request has to outlive its source to reach
    // the mixer.
    World.Destroy(source.GetGameObject());
    Frame();
    EXPECT_EQ(Mixer.VoiceCount(), 1u);
    EXPECT_GT(Rms(Block, 0), 0.01);
}

TEST_F(PresenterWorldTest, ALoopPlaysUntilItsSourceStopsAndAClipFollowsItsSourcesVolume) {
    Media::AudioSource& music = Source(AudioGroup::Music);
    music._loop = true;
    music.SetClip({"music/lobby", 3600.0f});
    music.Play();
    Media::AudioSource& voice = Source(AudioGroup::Sfx);
    voice.SetClip({"sfx/ghost/wail", 1.0f});
    voice.Play();
    Frame();
    EXPECT_EQ(Mixer.VoiceCount(), 2u);
    voice.SetVolume(0.0f); // a cross-fade's end
    // Lets the new volume reach the voice that is already playing; silence alone does not end it,
    // as the count at the end shows.
    for (int i = 0; i < 3; ++i)
        Frame();
    music.Stop();
    // Half a second for the stopped loop to leave the mixer. The whole test runs 34 frames, about
    // 0.57 s, so the one-second voice still counts.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Mixer.VoiceCount(), 1u); // the voice runs out silently; the loop is gone
    EXPECT_LT(Rms(Block, 0), 1e-4);
}

TEST(WavWriterTest, WritesWholeFilesThatReadBack) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mr_wav_writer_test.wav";
    std::string error;
    {
        // The writer lives in its own scope because the file must be closed before it is read
        // back.
        Client::WavWriter writer;
        ASSERT_TRUE(writer.Open(path.string(), error)) << error;
        writer.Write({1, -1, 2, -2});
        // A second write appends to the first, and its values are the two ends of the 16-bit
        // range, which must come back unclipped.
        writer.Write({32767, -32768});
    } // closed by its destructor
    Client::WavData data;
    ASSERT_TRUE(Client::ReadWav(path.string(), data, error)) << error;
    EXPECT_EQ(data.Channels, 2);
    EXPECT_EQ(data.Rate, 48000);
    EXPECT_EQ(data.Bits, 16);
    EXPECT_EQ(data.Samples, (std::vector<int16_t>{1, -1, 2, -2, 32767, -32768}));
    std::filesystem::remove(path);
    Client::WavWriter writer;
    EXPECT_FALSE(writer.Open("/nonexistent-folder/x.wav", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}
