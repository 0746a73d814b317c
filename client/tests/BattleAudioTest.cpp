// A real battle, played by the autopilot as `play --autopilot` plays it, heard through the
// window's sound (without a sound card) and captured to a WAV file, which is then listened to.
#include "Autopilot.h"
#include "GameSetup.h"
#include "SaveSession.h"
#include "client/audio/GameAudio.h"
#include "client/audio/WavWriter.h"
#include "menu/CharacterSounds.h"
#include "menu/FancyLoad.h"
#include "modes/BattleRoyale.h"
#include "modes/BattleScene.h"
#include "platform/media/VisibilitySystem.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double FrameSeconds = 1.0 / 60;
// Long enough for the autopilot to bite, be bitten, kill and level up.
constexpr double BattleSeconds = 40.0;

struct Capture {
    std::vector<int16_t> Samples; // interleaved stereo
    std::vector<Client::AudioPresenter::Cue> Cues;
};

class BattleAudioTest : public ::testing::Test {
protected:
    // Plays the same seeded battle with the given settings and captures what is heard.
    static Capture Play(float sound, float music) {
        // Each test runs in a process of its own, side by side with the others.
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             fmt::format("mr_battle_audio_{}_{}_{}", getpid(),
                                                         static_cast<int>(sound * 100), static_cast<int>(music * 100));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Capture capture;
        {
            App::SaveSession save(folder.string());
            save.Values().SetSound(sound);
            save.Values().SetMusic(music);
            save.Values().SetCurrentStage(0);
            App::GameSetup game(save, 3, App::AssetsFolder());
            App::Autopilot pilot(game.World(), game.Input(), 3);
            App::ShowTheScreen(pilot, game);
            Client::GameAudio audio(game.World(), &game.Mixer(), game.SoundNames());
            audio.KeepCues(true);
            std::string error;
            const std::string wav = (folder / "battle.wav").string();
            EXPECT_TRUE(audio.Capture(wav, error)) << error;
            Menu::FancyLoad::LoadScene(game.World(), std::string(Modes::BattleSceneName));
            for (int frame = 0; frame < static_cast<int>(BattleSeconds / FrameSeconds); ++frame) {
                pilot.Step();
                game.World().Step(static_cast<float>(FrameSeconds));
                const Media::VisibilitySystem* view = Media::VisibilitySystem::Of(game.World());
                audio.Frame(FrameSeconds, Client::GameAudio::ListenerOf(view ? view->ActiveCamera() : nullptr));
            }
            capture.Cues = audio.Presenter().Cues();
            game.UnloadAllScenes();
        }
        Client::WavData data;
        std::string error;
        EXPECT_TRUE(Client::ReadWav((folder / "battle.wav").string(), data, error)) << error;
        EXPECT_EQ(data.Channels, 2);
        EXPECT_EQ(data.Rate, 48000);
        capture.Samples = std::move(data.Samples);
        std::filesystem::remove_all(folder);
        return capture;
    }

    // Each capture is played once per process, when a test first needs it.
    static const Capture& Full() {
        static const Capture capture = Play(1.0f, 1.0f);
        return capture;
    }
    static const Capture& EffectsHalf() {
        static const Capture capture = Play(0.5f, 0.0f);
        return capture;
    }
    static const Capture& MusicOnly() {
        static const Capture capture = Play(0.0f, 1.0f);
        return capture;
    }

    // Root mean square over [from, from + seconds) of both channels.
    static double Rms(const std::vector<int16_t>& s, double from, double seconds) {
        const auto begin = static_cast<size_t>(from * 48000) * 2;
        const size_t end = std::min(s.size(), begin + static_cast<size_t>(seconds * 48000) * 2);
        double sum = 0.0;
        for (size_t i = begin; i < end; ++i)
            sum += static_cast<double>(s[i]) * s[i];
        return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0 : 0.0;
    }

    static std::vector<int16_t> Difference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
        std::vector<int16_t> d(std::min(a.size(), b.size()));
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = static_cast<int16_t>(std::clamp(a[i] - b[i], -32768, 32767));
        return d;
    }
};

bool IsAttack(const std::string& name) {
    return name.starts_with("sfx/") && Client::SoundSynth::KindOf(name) == Client::SoundKind::Attack;
}
bool IsHurt(const std::string& name) { return name.find("/hurt_") != std::string::npos; }
bool IsDeath(const std::string& name) { return Client::SoundSynth::KindOf(name) == Client::SoundKind::Death; }
bool IsLevelUp(const std::string& name) { return name == Menu::CharacterSounds::LevelUpSound; }

} // namespace

TEST_F(BattleAudioTest, TheCaptureLastsTheRunAndReplaysExactly) {
    EXPECT_EQ(Full().Samples.size(), static_cast<size_t>(std::llround(BattleSeconds / FrameSeconds)) * 800 * 2);
    const Capture again = Play(1.0f, 1.0f);
    EXPECT_TRUE(again.Samples == Full().Samples);
}

// Music under everything, from the countdown to the end, at the music level.
TEST_F(BattleAudioTest, AMusicBedRunsThroughTheWholeBattle) {
    for (double t = 0.2; t + 0.5 <= BattleSeconds; t += 0.5)
        ASSERT_GT(Rms(MusicOnly().Samples, t, 0.5), 0.01) << "no music at " << t << " s";
}

// Attacks, hits taken, deaths and level-ups each happen, and each is heard when it happens.
TEST_F(BattleAudioTest, AttacksHitsDeathsAndLevelUpsAreHeard) {
    const std::vector<int16_t> effects = Difference(Full().Samples, MusicOnly().Samples);
    struct Kind {
        const char* Name;
        bool (*Is)(const std::string&);
    };
    const Kind kinds[] = {{"attack", IsAttack}, {"hit taken", IsHurt}, {"death", IsDeath}, {"level-up", IsLevelUp}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // The nearest one of its kind (the player's own, or a bot beside it).
        const Client::AudioPresenter::Cue* loudest = nullptr;
        std::set<std::string> names;
        for (const auto& cue : Full().Cues)
            if (kind.Is(cue.Name)) {
                names.insert(cue.Name);
                if (!loudest || cue.Gain > loudest->Gain)
                    loudest = &cue;
            }
        ASSERT_NE(loudest, nullptr) << "never played";
        EXPECT_GT(loudest->Gain, 0.5f);
        EXPECT_GT(Rms(effects, loudest->Seconds, 0.1), 0.02) << loudest->Name << " at " << loudest->Seconds << " s";
    }
}

// The Sound slider sets the effects' level: half-way is 15 dB under full (-25 against -10).
TEST_F(BattleAudioTest, EffectsFollowTheSoundSettingAndMusicTheMusicSetting) {
    const std::vector<int16_t> fullEffects = Difference(Full().Samples, MusicOnly().Samples);
    const double ratio = Rms(EffectsHalf().Samples, 0.0, BattleSeconds) / Rms(fullEffects, 0.0, BattleSeconds);
    EXPECT_NEAR(20.0 * std::log10(ratio), -15.0, 1.0);
    // With the music at -10 dB and the effects silenced, what is left is the music alone.
    EXPECT_GT(Rms(MusicOnly().Samples, 0.0, BattleSeconds), 0.03);
}

// The announcer counts the stage in, three beeps and a go, before anybody bites; the music loop
// starts with the scene.
TEST_F(BattleAudioTest, TheCountdownIsCalledBeforeTheFight) {
    std::vector<std::string> names;
    for (const auto& cue : Full().Cues)
        names.push_back(cue.Name);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "music/battle");
    const auto go = std::find(names.begin(), names.end(), Modes::MatchFlow::GoSound);
    ASSERT_NE(go, names.end());
    EXPECT_EQ(std::count(names.begin(), go, Modes::MatchFlow::CountdownSound), 3);
    EXPECT_TRUE(std::none_of(names.begin(), go, IsAttack));
}
