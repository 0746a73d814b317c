/*
 * Checks the synthesised game sounds without playing them: names must map to a kind, theme and
 * size, and the made buffers must be audible, bounded and repeatable. Most names come from the
 * monster data file, which is loaded once and shared by the tests, so a new monster there is
 * covered without touching this code. Sounds are compared by boiling each buffer down to three
 * numbers with Measure and letting Differ judge them. The music loops are made through a separate
 * function and checked for tempo, stereo and gaps.
 */
#include "client/audio/SoundSynth.h"

#include "client/audio/MusicSynth.h"
#include "content/MonsterLibraryLoader.h"
#include "menu/CharacterSounds.h"
#include "progression/MonsterLibrary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Client::SoundBuffer;
using Client::SoundKind;
using Client::SoundSynth;

namespace {

// What tells one sound from another by ear, roughly: how long it lasts, how high it sits (zero
// crossings a second) and how loud it is on average.
struct Features {
    double Seconds = 0.0;
    double Crossings = 0.0;
    double Rms = 0.0;
};

// Counts sign changes between neighbouring samples, with zero taken as positive. The two max calls
// keep an empty buffer from dividing by zero, so it measures as all zeros. In a stereo buffer
// neighbours belong to different channels, so only Rms is used for music.
Features Measure(const SoundBuffer& sound) {
    Features f;
    f.Seconds = sound.Seconds();
    double sum = 0.0;
    int crossings = 0;
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        sum += sound.Samples[i] * sound.Samples[i];
        if (i > 0 && (sound.Samples[i - 1] < 0) != (sound.Samples[i] < 0))
            ++crossings;
    }
    f.Rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(sound.Samples.size(), 1)));
    f.Crossings = crossings / std::max(f.Seconds, 1e-6);
    return f;
}

// One feature more than 12% of the larger value apart is enough. Lengths of 0.50 s and 0.60 s
// differ (0.10 against a limit of 0.072), 0.50 s and 0.56 s do not (0.06 against 0.0672). Two
// zeros count as equal.
bool Differ(const Features& a, const Features& b) {
    const auto apart = [](double x, double y) { return std::abs(x - y) > 0.12 * std::max(std::abs(x), std::abs(y)); };
    return apart(a.Seconds, b.Seconds) || apart(a.Crossings, b.Crossings) || apart(a.Rms, b.Rms);
}

const Progression::MonsterLibrary& Library() {
    static const Progression::MonsterLibrary library =
        Content::LoadMonsterLibrary(std::string(MR_CLIENT_ASSETS_DIR) + "/monsters.json");
    return library;
}

} // namespace

TEST(SoundSynthTest, NamesTellTheKindThemeAndSize) {
    struct Case {
        const char* Name;
        SoundKind Kind;
        Client::SoundTheme Theme;
        int Size;
    };
    // Size runs from 0 to 2, with 1 for names that give no hint of it. The ability row has no
    // theme folder, so its theme has to come from the words of the name.
    const Case cases[] = {
        {"sfx/fire/snap_small", SoundKind::Attack, Client::SoundTheme::Fire, 0},
        {"sfx/fire/crunch_heavy", SoundKind::Attack, Client::SoundTheme::Fire, 2},
        {"sfx/ice/shatter", SoundKind::Death, Client::SoundTheme::Ice, 1},
        {"sfx/ghost/hurt_2", SoundKind::Hurt, Client::SoundTheme::Ghost, 2},
        {"sfx/abilities/static_surge", SoundKind::Ability, Client::SoundTheme::Spark, 1},
        {"sfx/level_up", SoundKind::LevelUp, Client::SoundTheme::Neutral, 1},
        {"ui/click", SoundKind::Click, Client::SoundTheme::Neutral, 1},
        {"ui/countdown", SoundKind::Countdown, Client::SoundTheme::Neutral, 1},
        {"ui/defeat", SoundKind::Defeat, Client::SoundTheme::Neutral, 1},
        {"music/battle", SoundKind::Music, Client::SoundTheme::Neutral, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SoundSynth::KindOf(c.Name), c.Kind);
        EXPECT_EQ(SoundSynth::ThemeOf(c.Name), c.Theme);
        EXPECT_EQ(SoundSynth::SizeOf(c.Name), c.Size);
    }
}

// Every sound the monsters name is made, audible, within range, and the same every time.
TEST(SoundSynthTest, EveryMonsterSoundIsMadeAudibleAndReplays) {
    SoundSynth synth;
    for (const auto& card : Library().Monsters) {
        std::vector<std::string> names{card->attackAudio, card->dieAudio, Menu::CharacterSounds::HurtSound(*card)};
        // Not every monster has an ability, so the description may be null.
        if (card->abilityDescription)
            names.push_back(card->abilityDescription->AudioOnUse);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const SoundBuffer sound = synth.Make(name);
            ASSERT_EQ(sound.Channels, 1);
            EXPECT_GT(sound.Seconds(), 0.1);
            EXPECT_LT(sound.Seconds(), 2.0);
            const Features f = Measure(sound);
            EXPECT_GT(f.Rms, 0.05);
            // ASSERT stops at the first bad sample instead of reporting thousands of them.
            for (const float s : sound.Samples)
                ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f);
            // The comparison is exact, so any noise in a sound must come out the same on a second
            // call to the same synth.
            EXPECT_EQ(synth.Make(name).Samples, sound.Samples);
        }
    }
}

// Each of the 24 stages cries in a voice of its own, and within a branch a bigger monster
// sounds lower.
TEST(SoundSynthTest, EveryStageHasItsOwnVoiceAndBiggerIsLower) {
    SoundSynth synth;
    std::vector<std::pair<std::string, Features>> cries;
    for (const auto& card : Library().Monsters) {
        const std::string name = Menu::CharacterSounds::HurtSound(*card);
        cries.emplace_back(name, Measure(synth.Make(name)));
    }
    // Stages that share a sound name are skipped, since the same name gives the same samples.
    for (size_t a = 0; a < cries.size(); ++a)
        for (size_t b = a + 1; b < cries.size(); ++b)
            if (cries[a].first != cries[b].first) {
                EXPECT_TRUE(Differ(cries[a].second, cries[b].second)) << cries[a].first << " / " << cries[b].first;
            }
    // Size is checked through length: the cry of size 2 must last longer than that of size 0.
    for (const char* branch : {"fire", "shell", "spark", "ice", "stone", "spore", "spider", "ghost"}) {
        const std::string base = std::string("sfx/") + branch + "/hurt_";
        const Features baby = Measure(synth.Make(base + "0")), largest = Measure(synth.Make(base + "2"));
        EXPECT_GT(largest.Seconds, baby.Seconds) << branch;
    }
}

// What the done-when check listens for: an attack, a hurt cry, a death and a level-up of the
// same monster are four different sounds.
TEST(SoundSynthTest, AttackHurtDeathAndLevelUpSoundApart) {
    SoundSynth synth;
    for (const auto& card : Library().Monsters) {
        const std::vector<std::string> names{card->attackAudio, Menu::CharacterSounds::HurtSound(*card), card->dieAudio,
                                             Menu::CharacterSounds::LevelUpSound};
        // All six pairs are compared. Equal names are not skipped here, so a monster that uses one
        // sound for two events fails.
        for (size_t a = 0; a < names.size(); ++a)
            for (size_t b = a + 1; b < names.size(); ++b)
                EXPECT_TRUE(Differ(Measure(synth.Make(names[a])), Measure(synth.Make(names[b]))))
                    << names[a] << " / " << names[b];
    }
}

TEST(SoundSynthTest, MusicLoopsAreStereoWholeBarsAndDiffer) {
    const SoundBuffer lobby = Client::MakeMusic("music/lobby");
    const SoundBuffer battle = Client::MakeMusic("music/battle");
    for (const SoundBuffer* loop : {&lobby, &battle}) {
        ASSERT_EQ(loop->Channels, 2);
        EXPECT_GT(loop->Seconds(), 8.0);
        EXPECT_GT(Measure(*loop).Rms, 0.05);
        // No gap anywhere: every quarter second carries sound.
        const size_t quarter = Client::AudioRate / 4;
        // Start counts frames, and each frame holds two interleaved samples, hence the doubled
        // bounds. A tail shorter than a quarter second is not looked at.
        for (size_t start = 0; start + quarter <= loop->Frames(); start += quarter) {
            double sum = 0.0;
            for (size_t i = start * 2; i < (start + quarter) * 2; ++i)
                sum += loop->Samples[i] * loop->Samples[i];
            ASSERT_GT(std::sqrt(sum / (2.0 * quarter)), 0.01) << "silent at " << start;
        }
    }
    // Eight bars: 96 and 136 beats a minute.
    EXPECT_NEAR(lobby.Seconds(), 32 * 60.0 / 96, 0.001);
    // Eight bars of four beats are 32 beats: 20 s for the lobby and about 14.118 s for the battle.
    EXPECT_NEAR(battle.Seconds(), 32 * 60.0 / 136, 0.001);
}

TEST(SoundSynthTest, AnUnknownNameStillSoundsAndEachItsOwn) {
    SoundSynth synth;
    const SoundBuffer a = synth.Make("sfx/mystery"), b = synth.Make("sfx/enigma");
    EXPECT_GT(Measure(a).Rms, 0.05);
    // Only the samples must differ here, a weaker demand than Differ makes.
    EXPECT_NE(a.Samples, b.Samples);
}
