/*
 * Runs the game mode's life from preparation to end with scripted parts that write each call and
 * its frame number into one shared journal. Activating the mode starts the first preparation
 * system; each one is polled until done before the next begins, and then the match starts and is
 * asked each frame whether it should end. Comparing the whole journal pins the order and the frame
 * of each step together.
 */
#include "modes/GameMode.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using ::testing::ElementsAre;

namespace {

// Stands in for a concrete mode's per-character record.
struct Record {
    int Id = 0;
};

// A preparation system that is done after a given number of polls, journaling what it is asked.
class ScriptedSystem : public Modes::PrepareGameSystem {
public:
    // Must be set before preparation starts, since Note writes through it without a null check.
    std::vector<std::string>* Journal = nullptr;
    std::string Label;
    int PollsUntilDone = 1;
    int Starts = 0;
    int Polls = 0;

    void StartPreparation() override {
        ++Starts;
        Note("start");
    }
    bool IsSystemDoneWithRequiredPreparation() override {
        // Counted before the comparison, so a value of 1 is done on the first poll and 3 on the
        // third.
        ++Polls;
        Note("poll");
        return Polls >= PollsUntilDone;
    }

private:
    void Note(const std::string& what) {
        // Entries read like "b.start@1": label, call, and the frame it came in.
        Journal->push_back(Label + "." + what + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

class ScriptedMode : public Modes::GameMode<Record> {
public:
    std::vector<std::string>* Journal = nullptr;
    bool EndNow = false;
    int EndChecks = 0;

protected:
    void OnAwake() override { Note("OnAwake"); }
    // The suffix records the playing flag as the hook sees it. The journals expected below have
    // none, so the flag is raised after OnStartGame and is already lowered when OnEndGame runs.
    void OnStartGame() override { Note(GameIsPlaying() ? "OnStartGame-playing" : "OnStartGame"); }
    bool CheckForEnd() override {
        ++EndChecks;
        return EndNow;
    }
    void OnEndGame() override { Note(GameIsPlaying() ? "OnEndGame-playing" : "OnEndGame"); }

private:
    void Note(const std::string& what) {
        Journal->push_back(what + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

class GameModeFrame : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it and stays valid for whatever still
    // writes to it during teardown.
    std::vector<std::string> log;
    TestSupport::TestWorld T;
    GameObject& scene = T.Create("scene");

    ScriptedSystem& AddSystem(const std::string& label, int pollsUntilDone) {
        auto& s = T.Create(label).AddComponent<ScriptedSystem>();
        s.Journal = &log;
        s.Label = label;
        s.PollsUntilDone = pollsUntilDone;
        return s;
    }
    // The mode's object is inactive while its designer fields are set, as scene data would.
    ScriptedMode& CreateMode(std::vector<Ref<Modes::PrepareGameSystem>> systems) {
        scene.SetActive(false);
        auto& mode = scene.AddComponent<ScriptedMode>();
        // Set while the object is inactive: activation can start the match at once, and the first
        // hook already writes here.
        mode.Journal = &log;
        mode._prepareGameSystems = std::move(systems);
        mode.Events.OnGameStarts.AddListener([this] { log.push_back("OnGameStarts"); });
        mode.Events.OnGameEnds.AddListener([this] { log.push_back("OnGameEnds"); });
        // Activation runs the first preparation steps inside this call, so the journal has entries
        // before any frame is stepped.
        scene.SetActive(true);
        return mode;
    }
};

// With nothing to wait for, the match starts before OnAwake, so a mode cannot rely on OnAwake to
// set up what OnStartGame needs.
TEST_F(GameModeFrame, WithoutSystemsTheMatchStartsDuringCreationBeforeOnAwake) {
    ScriptedMode& mode = CreateMode({});
    EXPECT_THAT(log, ElementsAre("OnStartGame@0", "OnGameStarts", "OnAwake@0"));
    EXPECT_TRUE(mode.GameIsPlaying());
}

TEST_F(GameModeFrame, SystemsRunOneAfterAnotherEachCostingAnEndOfFrameWait) {
    ScriptedSystem& a = AddSystem("a", 1);
    ScriptedSystem& b = AddSystem("b", 1);
    ScriptedMode& mode = CreateMode({&a, &b});
    EXPECT_THAT(log, ElementsAre("a.start@0", "a.poll@0", "OnAwake@0"));
    // System a is done on frame 0, yet b starts on frame 1 and the match on frame 2: even a system
    // that finishes at once costs a frame.
    T.StepFrame();
    EXPECT_FALSE(mode.GameIsPlaying());
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("a.start@0", "a.poll@0", "OnAwake@0", "b.start@1", "b.poll@1", "OnStartGame@2",
                                 "OnGameStarts"));
    EXPECT_TRUE(mode.GameIsPlaying());
    EXPECT_EQ(mode.EndChecks, 0) << "CheckForEnd is never asked while preparing";
}

TEST_F(GameModeFrame, ASlowSystemIsStartedOnceAndPolledOncePerFrameUntilDone) {
    ScriptedSystem& slow = AddSystem("slow", 3);
    ScriptedMode& mode = CreateMode({&slow});
    // Polls fall on frames 0, 1 and 2 and the match starts on frame 3. The extra frames show that
    // a finished system is not polled again.
    T.StepFrames(5);
    EXPECT_EQ(slow.Starts, 1);
    EXPECT_EQ(slow.Polls, 3);
    EXPECT_TRUE(mode.GameIsPlaying());
    EXPECT_THAT(log, ElementsAre("slow.start@0", "slow.poll@0", "OnAwake@0", "slow.poll@1", "slow.poll@2",
                                 "OnStartGame@3", "OnGameStarts"));
}

TEST_F(GameModeFrame, TheMatchEndsExactlyOnce) {
    ScriptedMode& mode = CreateMode({});
    T.StepFrame();
    // Frame 1 has asked once and got no; frame 2 asks again and ends the match. Frame 3 no longer
    // asks, which leaves two checks in all.
    mode.EndNow = true;
    T.StepFrames(3);
    EXPECT_THAT(log, ElementsAre("OnStartGame@0", "OnGameStarts", "OnAwake@0", "OnEndGame@2", "OnGameEnds"));
    EXPECT_FALSE(mode.GameIsPlaying());
    EXPECT_EQ(mode.EndChecks, 2);
}

TEST_F(GameModeFrame, AMissingSystemIsReportedAndSkipped) {
    LogCapture capture;
    ScriptedSystem& a = AddSystem("a", 1);
    // The error names the missing entry by its index, here 0, and the system behind it still has
    // to run.
    ScriptedMode& mode = CreateMode({nullptr, &a});
    T.StepFrames(2);
    EXPECT_TRUE(mode.GameIsPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Preparation system 0"));
}

TEST_F(GameModeFrame, CountsTheRecordsItHolds) {
    ScriptedMode& mode = CreateMode({});
    mode.ActiveCharacters().push_back(std::make_shared<Record>(Record{7}));
    EXPECT_EQ(mode.ActiveCharactersCount(), 1);
    EXPECT_EQ(mode.ActiveCharacters()[0]->Id, 7);
}

} // namespace
