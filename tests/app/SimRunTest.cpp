#include "SimRun.h"

#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/ChangerTemplate.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "platform/core/World.h"
#include "platform/store/StoreTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The analytics file's events as (name, parameters), in order.
std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(folder / "analytics.jsonl");
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& lines, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : lines)
        if (line.value("event", "") == name)
            found.push_back(line);
    return found;
}

// A whole battle in a fresh data folder, played as `monster-royale sim` plays it. The seeds and
// bot counts were picked for the outcome each test needs; if a change of the game's rules
// shifts the outcome, pick another seed rather than bending the rules.
class WholeBattle : public ::testing::Test {
protected:
    void Play(uint64_t seed, int bots) {
        SaveSession save(Folder.Path().string());
        App::SimOptions options;
        options.Seed = seed;
        options.Bots = bots;
        options.MaxSeconds = 1200;
        App::TraceWriter trace("");
        App::SimRun run(save, options, trace);
        Ended = run.Play();
        Scenes = run.Observer().Scenes();
        Stages = run.Observer().Stages();
        Progression::SavedValues& values = save.Values();
        Stats = values.LBRStatistics();
        Stage = values.CurrentStage();
        MapPass = values.BattleMapPassInfo(0);
    }

    using SaveSession = App::SaveSession;
    StoreTest::TempFolder Folder;
    bool Ended = false;
    std::vector<std::string> Scenes;
    std::vector<App::StageReport> Stages;
    Modes::BRMatchStatistics Stats;
    int Stage = -1;
    Store::IntPair MapPass;
};

} // namespace

TEST_F(WholeBattle, ThreeWonStagesThroughTheHubEndInTheMenuWithAWinStored) {
    Play(1, 1);
    ASSERT_TRUE(Ended);
    ASSERT_EQ(Stages.size(), 3u);
    for (const App::StageReport& stage : Stages)
        EXPECT_EQ(stage.Result, "won") << "stage " << stage.Stage << ": pick another seed";
    EXPECT_EQ(Scenes, (std::vector<std::string>{"Menu", "Battle", "Hub", "Battle", "Hub", "Battle", "Menu"}));
    EXPECT_TRUE(Stats.WasLastBattleWinned);
    EXPECT_GT(Stats.PlayTime, 0.0f);
    EXPECT_EQ(Stats.KillsCount, Stages[0].PlayerKills + Stages[1].PlayerKills + Stages[2].PlayerKills);
    EXPECT_EQ(Stage, 0);
    EXPECT_EQ(MapPass, (Store::IntPair{0, 1})) << "(defeats, wins) on the map";

    const std::vector<nlohmann::json> lines = AnalyticsLines(Folder.Path());
    EXPECT_EQ(Named(lines, "level_start").size(), 3u) << "one per stage's countdown";
    const std::vector<nlohmann::json> finishes = Named(lines, "level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["parameters"]["progress"], 100);
    EXPECT_EQ(finishes[0]["parameters"]["game_mode"], "classic");
    EXPECT_EQ(finishes[0]["parameters"]["level_count"], 1) << "the stored win counts";
}

TEST_F(WholeBattle, ADeathInStageTwoEndsTheBattleWithADefeatStored) {
    Play(15, 20);
    ASSERT_TRUE(Ended);
    ASSERT_EQ(Stages.size(), 2u) << "pick another seed";
    EXPECT_EQ(Stages[0].Result, "won");
    EXPECT_EQ(Stages[1].Result, "died");
    EXPECT_EQ(Scenes, (std::vector<std::string>{"Menu", "Battle", "Hub", "Battle", "Menu"}));
    EXPECT_FALSE(Stats.WasLastBattleWinned);
    EXPECT_EQ(Stage, 0);
    EXPECT_EQ(MapPass, (Store::IntPair{1, 0}));

    const std::vector<nlohmann::json> lines = AnalyticsLines(Folder.Path());
    EXPECT_EQ(Named(lines, "level_start").size(), 2u);
    const std::vector<nlohmann::json> finishes = Named(lines, "level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    // A second-stage defeat counts a third for the first stage plus the share of the zone shrunk.
    const int progress = finishes[0]["parameters"]["progress"];
    EXPECT_GE(progress, 33);
    EXPECT_LE(progress, 67);
    EXPECT_EQ(finishes[0]["parameters"]["result"], "win") << "every finish reports the same result";
}

namespace {

// A run ended mid-battle takes the game down with it. Objects that react on their way out (a
// changer undone on a dead character raises its zero-health event again) must find the run's
// observer still there.
TEST(SimRunTeardown, ObjectsReactingOnTheirWayOutFindTheObserverStillThere) {
    StoreTest::TempFolder folder;
    App::SaveSession save(folder.Path().string());
    App::SimOptions options;
    options.Seed = 2;
    options.MaxSeconds = 6;
    App::TraceWriter trace("");
    {
        App::SimRun run(save, options, trace);
        ASSERT_FALSE(run.Play()) << "the battle must still be on";
        Core::World& world = run.Game().World();
        Characters::Character* bot = nullptr;
        for (Characters::Character* c : world.FindObjectsOfType<Characters::Character>())
            if (c->ControlledByAI() && c->IsAlive())
                bot = c;
        ASSERT_NE(bot, nullptr);
        auto& tonic = Abilities::MakeChangerTemplate<Abilities::ChangeMaxHealth>(world, "Tonic");
        tonic.HealthDelta = 10;
        Abilities::StatsChanger::BuffToCharacter(tonic, *bot);
        bot->HealtyStats->SetCurrentHealty(0);
    }
}

} // namespace
