/*
 * Checks that volumes in decibels are set by parameter name, that names outside the exposed set
 * are refused, and that each name reaches its own group's gain.
 */
#include "platform/media/AudioMixer.h"

#include <gtest/gtest.h>

using namespace Media;

namespace {

TEST(MediaAudioMixer, OnlyTheExposedParametersCanBeReadAndWritten) {
    struct Case {
        const char* Name;
        bool Exposed;
    };
    const Case cases[] = {{"SfxVolume", true},     {"UiVolume", true},   {"MusicVolume", true},
                          {"MasterVolume", false}, {"sfxvolume", false}, {"", false}};
    for (const Case& c : cases) {
        // A fresh mixer for each case keeps an earlier write from showing up in a later read.
        AudioMixer mixer;
        EXPECT_EQ(mixer.SetFloat(c.Name, -25.0f), c.Exposed) << c.Name;
        float value = 123.0f;
        EXPECT_EQ(mixer.GetFloat(c.Name, value), c.Exposed) << c.Name;
        EXPECT_FLOAT_EQ(value, c.Exposed ? -25.0f : 123.0f) << c.Name << ": a refused read leaves the value";
    }
}

TEST(MediaAudioMixer, EachParameterDrivesItsOwnGroup) {
    AudioMixer mixer;
    mixer.SetFloat("SfxVolume", -10.0f);
    mixer.SetFloat("UiVolume", -20.0f);
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_FLOAT_EQ(mixer.GroupDecibels(AudioGroup::Sfx), -10.0f);
    EXPECT_FLOAT_EQ(mixer.GroupDecibels(AudioGroup::Ui), -20.0f);
    // Gain is 10 to the power dB / 20, so -20 dB gives 0.1; by that formula -80 dB would be
    // 0.0001, yet it must be exactly zero.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Ui), 0.1f, 1e-6f);
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0.0f) << "-80 dB is silence";
    EXPECT_FLOAT_EQ(AudioMixer().GroupGain(AudioGroup::Sfx), 1.0f) << "0 dB at the start";
}

} // namespace
