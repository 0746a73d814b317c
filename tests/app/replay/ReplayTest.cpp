/*
 * Plays a scripted run of the game without a window, records it, and checks that the recording
 * plays again to the same world. Record fills File with the recording and End with the state after
 * the last step; Open writes a recording to the temporary folder and opens it as a new session. A
 * test therefore calls Record first, then plays File or a changed copy of it through Open. The
 * other tests need no game: they pass replay text, single inputs and a save through their written
 * form and back, and try damaged forms as well.
 */
#include "GameSetup.h"
#include "LobbyPilot.h"
#include "PlayGame.h"
#include "SaveSession.h"
#include "characters/KeyState.h"
#include "characters/KeyboardWiring.h"
#include "platform/core/World.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/store/StoreTestSupport.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayShelf.h"
#include "replay/SaveCopy.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace App;

// The recorder and the world are given this same step length, so 60 frames make one second of the
// run.
constexpr float FrameSeconds = 1.0f / 60.0f;

// A run played the way the window plays one, without a window: the lobby's presses and the
// keys come between the frames, the recorder notes them before each step, and the keyboard is
// wired after it.
class RecordedRun : public ::testing::Test {
protected:
    // A failed ASSERT leaves this method but not the test that called it, and File and End are
    // then not filled in. The first test checks End.Scene straight after the call for that reason.
    void Record() {
        SaveSession save((Folder.Path() / "player").string());
        PlaySettings settings;
        settings.Seed = 7;
        // Made before the game is built on the save, and so before the run can change what the
        // save holds.
        const ReplayHeader header = RecordingHeader(settings, save, AssetsFolder(), 1280, 720);
        PlayGame play(save, settings, AssetsFolder());
        Core::World& world = play.Game().World();
        ReplayShelf shelf("");
        world.SetService<Menu::IReplayKeeper>(&shelf);
        play.Open();
        Characters::KeyState keys;
        Characters::KeyboardWiring wiring;
        ReplayRecorder recorder(world, header, keys);
        LobbyPilot lobby(play.Game());
        // Runs count frames in a fixed order. NewFrame comes before the callback, so a key pressed
        // in the callback belongs to the frame about to be stepped, and the recorder gets its turn
        // before the step uses it.
        const auto frames = [&](int count, const std::function<void()>& between = {}) {
            for (int i = 0; i < count; ++i) {
                keys.NewFrame();
                // With no callback given the std::function is empty, and calling an empty one
                // throws.
                if (between)
                    between();
                recorder.BeforeStep(FrameSeconds);
                play.BeforeStep();
                world.Step(FrameSeconds);
                wiring.Wire(world, &play.Game().Input(), keys);
            }
        };
        // Gives the lobby at most 600 frames, 10 seconds of game time, to get ready. Running out
        // reports nothing here; it is left to the assertions on the lobby's steps.
        for (int i = 0; i < 600 && !lobby.LobbyReady(); ++i)
            frames(1);
        ASSERT_TRUE(lobby.ClaimDailyGift());
        frames(180);
        ASSERT_TRUE(lobby.ShowOfferedBaby());
        frames(180);
        ASSERT_TRUE(lobby.UnlockAffordableBaby());
        frames(180);
        ASSERT_TRUE(lobby.StartBattleOnHighestMap());
        frames(300);
        // W goes down before the frames start and is released after them, so it is held for 90
        // frames, 1.5 seconds, while Attack is tapped.
        keys.Press(Characters::KeyCode::W);
        // Attack goes down on frames divisible by 20 and up one frame later. Any 90 frames in a
        // row hold at least four of each, which alone gives the eight key inputs the first test
        // asks for.
        frames(90, [&] {
            if (recorder.Frame() % 20 == 0)
                keys.Press(Characters::KeyCode::Attack);
            else if (recorder.Frame() % 20 == 1)
                keys.Release(Characters::KeyCode::Attack);
        });
        // A single frame, so the release of W and the console command fall together before the
        // same step.
        frames(1, [&] {
            keys.Release(Characters::KeyCode::W);
            SDK::DebugConsole::Of(world)->Execute("add.exp 100");
        });
        // From the moment the lobby is ready the run lasts 3 * 180 + 300 + 90 + 1 + 400 = 1331
        // frames. That keeps it well past frame 900, where the second test changes a check.
        frames(400);
        File = recorder.File();
        // Must be taken before the scenes are unloaded, while the battle is still in the world.
        End = WorldCheck::Of(world);
        // The shelf, keys, wiring and recorder are declared after play and so are destroyed before
        // it. Unloading here ends the scenes while those objects still exist.
        play.Game().UnloadAllScenes();
    }

    // The recording written as a file and opened to play.
    std::unique_ptr<ReplaySession> Open(const ReplayFile& file) {
        // Its own world, as a new program would start it.
        const std::filesystem::path path = Folder.Path() / "run.replay";
        std::string error;
        EXPECT_TRUE(file.Write(path, error)) << error;
        std::unique_ptr<ReplaySession> session = ReplaySession::Open(path, AssetsFolder(), error);
        // An ASSERT cannot be used in a function that returns a value, so a failure is noted here
        // and the caller has to test the pointer before using it.
        EXPECT_TRUE(session) << error;
        return session;
    }

    // Holds both the recorded player's save and run.replay. As a fixture member it outlives the
    // sessions, which are locals of the tests.
    StoreTest::TempFolder Folder;
    ReplayFile File;
    WorldCheck End;
};

TEST_F(RecordedRun, PlaysAgainToTheSameWorldWithEveryCheckAsRecorded) {
    Record();
    ASSERT_EQ(End.Scene, "Battle");
    int clicks = 0, keys = 0, consoles = 0;
    for (const ReplayInput& input : File.Inputs) {
        clicks += input.What == ReplayInput::Kind::Click;
        keys += input.What == ReplayInput::Kind::Key;
        consoles += input.What == ReplayInput::Kind::Console;
    }
    EXPECT_GE(clicks, 4); // the gift, the baby, its unlock, the map
    EXPECT_GE(keys, 8);
    EXPECT_EQ(consoles, 1);

    std::unique_ptr<ReplaySession> replay = Open(File);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Player().PlayUntil(File.Frames), ReplayPlayer::Status::Finished) << replay->Player().Message();
    // The checks in the recording cover the moments at which they were taken; this one covers the
    // state after the last frame.
    EXPECT_EQ(WorldCheck::Of(replay->Game().Game().World()).Checksum, End.Checksum);
    replay->Game().Game().UnloadAllScenes();
    // The recording's own save is as the run left it; the replay played on a copy of it.
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() / "player" / "save.db"));
}

TEST_F(RecordedRun, SaysWhereItFirstDiffersFromTheRecording) {
    Record();
    // The player is moved in the recording's check at 15 s, as if another build had walked
    // elsewhere.
    ReplayFile changed = File;
    // Goes up only for checks at frame 900 or later, because the conditions before it are tested
    // first. The first such check sees 0 and is changed; later ones stay as recorded. 900 / 60
    // gives the 15 seconds.
    int changedChecks = 0;
    for (ReplayInput& input : changed.Inputs)
        if (input.What == ReplayInput::Kind::Check && input.Frame >= 900 && changedChecks++ == 0) {
            ASSERT_TRUE(input.State.Player);
            // The position has to differ because the expected message speaks of where the player
            // stands. The checksum is replaced too, since moving the player does not update the
            // stored one.
            input.State.Player->x += 1.0f;
            input.State.Checksum = "0000000000000000";
        }
    std::unique_ptr<ReplaySession> replay = Open(changed);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Player().PlayUntil(changed.Frames), ReplayPlayer::Status::OutOfStep);
    // Searching backwards from position 0 can match only at the start of the text, so this tests
    // the beginning of the message and leaves the rest of it free.
    EXPECT_EQ(replay->Player().Message().rfind("replay out of step at 15.0 s: the player stands at", 0), 0u)
        << replay->Player().Message();
    // The player stops at the check that differs instead of running on to the last frame.
    EXPECT_EQ(replay->Player().Frame(), 900);
    replay->Game().Game().UnloadAllScenes();
}

// A file that is not what was written is refused whole, with one line, before anything plays.
TEST(ReplayFileTest, RefusesFilesThatAreNotWholeReplays) {
    ReplayFile file;
    file.Header.Version = "1.0";
    file.Header.Save = nlohmann::json{{"saved_values", {{"Money", "int", 5}}},
                                      {"saved_record_fields", nlohmann::json::array()},
                                      {"preferences", nlohmann::json::array()}};
    ReplayInput key;
    key.What = ReplayInput::Kind::Key;
    key.Name = "W";
    key.Down = true;
    key.Frame = 3;
    file.Inputs.push_back(key);
    file.Frames = 10;
    const std::string text = file.Text();
    ReplayFile read;
    std::string error;
    // The untouched text has to be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(read.Parse(text, "good", error)) << error;
    EXPECT_EQ(read.Inputs.size(), 1u);
    EXPECT_EQ(read.Header.Save, file.Header.Save);

    std::string changed = text;
    // Swaps the letter after the opening quote. The line keeps its length and is still valid JSON,
    // so only a check over the content can notice.
    changed[changed.find("\"W\"") + 1] = 'S';
    // To drop the end line, the search starts before the final newline and finds the one ahead of
    // the last line: "a\nb\n" becomes "a\n".
    const struct {
        const char* Name;
        std::string Text;
        const char* Says;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"an input script", "{\"frame\":1,\"key\":\"W\",\"down\":true}\n", "not a replay file"},
        {"cut short", text.substr(0, text.size() / 2), "damaged (it was cut short"},
        {"without its end line", text.substr(0, text.rfind('\n', text.size() - 2) + 1), "damaged (it was cut short"},
        {"a line changed", changed, "damaged (its lines are not those that were written)"},
    };
    for (const auto& c : cases) {
        ReplayFile refused;
        error.clear();
        EXPECT_FALSE(refused.Parse(c.Text, "run.replay", error)) << c.Name;
        EXPECT_NE(error.find(c.Says), std::string::npos) << c.Name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.Name;
    }
}

// Every kind of line reads back as it was written.
TEST(ReplayFileTest, EveryKindOfInputReadsBackAsWritten) {
    using Kind = ReplayInput::Kind;
    // Fills the point, the path and the control for every kind, whether or not that kind writes
    // them.
    const auto make = [](Kind what, std::string name = {}, float value = 0.0f, bool down = false) {
        ReplayInput input;
        input.What = what;
        input.Frame = 4;
        input.Name = std::move(name);
        input.Value = value;
        input.Down = down;
        input.Point = {0.25f, -0.5f};
        input.At = {0, 3, 1};
        input.Control = "Claim gift";
        return input;
    };
    WorldCheck state;
    state.Checksum = "0123456789abcdef";
    state.Scene = "Battle";
    state.Seconds = 5.0;
    state.Characters = 6;
    state.Player = Core::Vector3{1.5f, 0.0f, -2.25f};
    state.PlayerHealth = 90;
    state.PlayerLevel = 2;
    ReplayInput check = make(Kind::Check);
    check.State = state;
    ReplayInput quiet = make(Kind::Key, "A", 0.0f, false);
    quiet.Quiet = true;
    // Some kinds appear twice for their edge cases: a key that is down and one that is up and
    // quiet, and a step of 0.02 seconds and one of zero.
    const ReplayInput inputs[] = {
        make(Kind::Key, "Attack", 0.0f, true),
        quiet,
        make(Kind::Mouse, "right"),
        make(Kind::Click),
        make(Kind::Slide, "", 0.75f),
        make(Kind::Text, "Tester"),
        make(Kind::EndEdit),
        make(Kind::Stick, "drag"),
        make(Kind::Move),
        make(Kind::Relay, "ability"),
        make(Kind::Console, "add.exp 100"),
        make(Kind::Choose, "", 2.0f),
        make(Kind::Back),
        make(Kind::CloseAd),
        make(Kind::Pause, "", 0.0f, true),
        make(Kind::Leave),
        make(Kind::Aspect, "", 1.6f),
        make(Kind::Step, "", 0.02f),
        make(Kind::Step, "", 0.0f),
        check,
    };
    for (const ReplayInput& input : inputs) {
        const nlohmann::json line = input.ToJson();
        ReplayInput read;
        std::string error;
        ASSERT_TRUE(ReplayInput::FromJson(line, read, error)) << line.dump() << ": " << error;
        // Compares the two JSON lines and not the structs, so a field that a kind leaves out of
        // its line need not come back.
        EXPECT_EQ(read.ToJson(), line);
    }
}

TEST(SaveCopyTest, ACopyRestoredHoldsTheSameValues) {
    auto original = Store::Database::OpenInMemory();
    Store::SaveStore store(original);
    store.SaveInt("Money", 250);
    store.SaveFloat("Volume", 0.125f);
    store.SaveString("PlayerName", "Tester");
    store.SaveIntPair("Place", {3, 20});
    Store::PreferencesStore preferences(original);
    preferences.SetInt("NoAds", 1);
    // Both stores write to the one database, so a single copy takes in the saved values and the
    // preferences.
    const nlohmann::json copy = CopySave(*original);

    auto restored = Store::Database::OpenInMemory();
    std::string error;
    ASSERT_TRUE(RestoreSave(copy, *restored, error)) << error;
    // The fallbacks below differ from the saved values, so a value lost on the way shows up as a
    // failure. 0.125 is exact in binary and can be compared with plain equality.
    const Store::SaveStore again(restored);
    EXPECT_EQ(again.LoadInt("Money", 0), 250);
    EXPECT_EQ(again.LoadFloat("Volume", 0.0f), 0.125f);
    EXPECT_EQ(again.LoadString("PlayerName", ""), "Tester");
    EXPECT_EQ(again.LoadIntPair("Place", {}), (Store::IntPair{3, 20}));
    EXPECT_EQ(Store::PreferencesStore(restored).GetInt("NoAds", 0), 1);
    // Copying again compares the whole content, beyond the five values looked up above.
    EXPECT_EQ(CopySave(*restored), copy);

    nlohmann::json broken = copy;
    // Leaves the first row with a name but no type or value; the error has to name the list it was
    // found in.
    broken["saved_values"][0] = {"Money"};
    EXPECT_FALSE(RestoreSave(broken, *Store::Database::OpenInMemory(), error));
    EXPECT_NE(error.find("saved_values"), std::string::npos) << error;
}

} // namespace
