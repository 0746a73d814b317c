/*
 * Runs the sweep command with real battles and checks the files it leaves behind. The first test
 * reads the per-battle records of each seed, adds them up itself and compares the sums with
 * report.json, so the report is tested against a second count and not against fixed numbers. The
 * second test gives a comparison file of the wrong shape and expects the command to stop before it
 * plays anything.
 */
#include "BattleRecord.h"
#include "SweepCommand.h"
#include "SweepOptions.h"
#include "platform/store/StoreTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A small real sweep over every map and branch writes its report; the report's figures are
// those of the sweep's own per-battle records.
TEST(SweepReport, FiguresAreThoseOfTheBattlesPlayed) {
    StoreTest::TempFolder folder;
    App::SimOptions battle;
    battle.Map = App::SimOptions::FromSeed;
    battle.Branch = App::SimOptions::FromSeed;
    App::SweepOptions sweep;
    sweep.Seeds = "1-6";
    // The battles may finish in any order, but each seed has its own folder, so the sums below do
    // not depend on it.
    sweep.Jobs = 3;
    sweep.ReportFolder = (folder.Path() / "report").string();
    App::RunSweep(battle, sweep, (folder.Path() / "data").string());

    std::ifstream file(folder.Path() / "report" / "report.json");
    ASSERT_TRUE(file) << "no report.json";
    const nlohmann::json report = nlohmann::json::parse(file);
    EXPECT_TRUE(std::ifstream(folder.Path() / "report" / "report.html").good());

    int battles = 0, finished = 0, wins = 0, kills = 0;
    // Indexed directly by the record's branch and map. A branch or map without a finished battle
    // stays at 0, and the report has to show 0 for it too.
    int branchWins[8] = {}, branchPlayed[8] = {}, mapPlayed[3] = {};
    for (int seed = 1; seed <= 6; ++seed) {
        std::ifstream records(folder.Path() / "data" / ("seed-" + std::to_string(seed)) / App::SweepRecordsFile);
        for (std::string line; std::getline(records, line);) {
            const App::BattleRecord r = App::RecordFromJson(nlohmann::json::parse(line));
            ++battles;
            // An unfinished battle counts in the total but in none of the other sums.
            if (!r.Finished)
                continue;
            ++finished;
            wins += r.Won;
            kills += r.Kills;
            branchWins[r.Branch] += r.Won;
            ++branchPlayed[r.Branch];
            ++mapPlayed[r.Map];
        }
    }
    // A missing record file simply yields no lines in the loop above; this is where it would be
    // noticed.
    ASSERT_EQ(battles, 6);
    EXPECT_EQ(report["battles"], battles);
    EXPECT_EQ(report["finished"], finished);
    EXPECT_EQ(report["wins"]["hits"], wins);
    // The mean is over finished battles. With none finished the division gives NaN, which equals
    // nothing, so the test fails.
    EXPECT_DOUBLE_EQ(report["kills"]["mean"].get<double>(), static_cast<double>(kills) / finished);
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(report["wins_by_branch"][b]["hits"], branchWins[b]) << "branch " << b;
        EXPECT_EQ(report["wins_by_branch"][b]["count"], branchPlayed[b]) << "branch " << b;
    }
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(report["wins_by_map"][m]["count"], mapPlayed[m]) << "map " << m;
    // Every finished battle's player took a place; the level curves and damage are there.
    int places = 0;
    for (const auto& n : report["places"])
        places += n.get<int>();
    EXPECT_EQ(places, finished);
    EXPECT_FALSE(report["levels"].empty());
    EXPECT_GT(report["damage"]["main attack"].get<double>(), 0.0);
}

TEST(SweepReport, ABadComparisonFileIsRefusedBeforeAnyBattle) {
    StoreTest::TempFolder folder;
    const std::filesystem::path old = folder.Path() / "old.json";
    // Valid JSON, so it must be refused for its content. The temporary stream closes at the end of
    // this statement, before the sweep reads the file.
    std::ofstream(old) << "{\"not\": \"a report\"}";
    App::SimOptions battle;
    App::SweepOptions sweep;
    sweep.Seeds = "1-2";
    sweep.ReportFolder = (folder.Path() / "report").string();
    sweep.ComparePath = old.string();
    // Capturing lasts until GetCapturedStderr, which has to follow the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(App::RunSweep(battle, sweep, (folder.Path() / "data").string()), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not a balance report's report.json"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "seed-1"));
}

} // namespace
