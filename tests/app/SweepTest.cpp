#include "BattleRecord.h"
#include "SweepCommand.h"
#include "SweepOptions.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace {

using Range = std::optional<std::pair<uint64_t, uint64_t>>;

// Both ends belong to the range, so "7" reads as 7 to 7. Reversed, incomplete, non-numeric or
// oversized ranges give no value at all, not a clamped one.
TEST(SweepOptions, SeedRangesAreAToBOrOneSeed) {
    const std::pair<const char*, Range> cases[] = {{"1-5", std::pair<uint64_t, uint64_t>{1, 5}},
                                                   {"7", std::pair<uint64_t, uint64_t>{7, 7}},
                                                   {"0-0", std::pair<uint64_t, uint64_t>{0, 0}},
                                                   {"5-1", std::nullopt},
                                                   {"a-b", std::nullopt},
                                                   {"1-", std::nullopt},
                                                   {"-3", std::nullopt},
                                                   {"1-2-3", std::nullopt},
                                                   {"1-2000000", std::nullopt},
                                                   {"", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        App::SweepOptions options;
        options.Seeds = text;
        EXPECT_EQ(options.SeedRange(), expected) << "'" << text << "'";
    }
}

// One seed's battles as a worker would play them: seed 2's process is killed, seed 3's
// battle throws, seed 4's never ends; the others win.
void PlayFakeSeed(const App::SimOptions& options, const std::filesystem::path& folder) {
    // SIGKILL can't be caught, so this seed ends without unwinding and without writing a record.
    if (options.Seed == 2)
        std::raise(SIGKILL);
    if (options.Seed == 3)
        throw std::runtime_error("boom");
    App::BattleRecord r;
    r.Seed = options.Seed;
    r.Map = options.Map;
    r.Branch = options.Branch;
    r.Bots = options.Bots;
    // Seed 4 still writes its record, which is what sets an unfinished battle apart from a crashed
    // one.
    r.Finished = options.Seed != 4;
    r.Won = r.Finished;
    r.Stages = 3;
    r.GameSeconds = 100;
    if (!r.Finished)
        r.Cause = "no end";
    // The temporary stream closes at the end of the statement, so the record is flushed before the
    // function returns.
    std::ofstream(folder / App::SweepRecordsFile) << App::ToJson(r).dump() << "\n";
}

// The parser throws on a line that isn't JSON, so stray output fails the test too.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A crash of one battle is counted with its seed, not the end of the sweep; the lines come in
// seed order, whichever worker ends first, and the summary comes last.
TEST(Sweep, ACrashingBattleIsCountedAndTheSweepGoesOn) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mr-sweep-test-" + std::to_string(::getpid()));
    App::SimOptions battle;
    battle.Json = true;
    battle.Map = App::SimOptions::FromSeed;
    App::SweepOptions sweep;
    sweep.Seeds = "1-6";
    sweep.Jobs = 3;
    testing::internal::CaptureStdout();
    const int status = App::RunSweep(battle, sweep, folder.string(), PlayFakeSeed);
    const std::vector<nlohmann::json> lines = Lines(testing::internal::GetCapturedStdout());
    // Removed before the checks, because a failed ASSERT leaves the test at once.
    std::filesystem::remove_all(folder);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 7u);
    // Seeds 2 and 3 left no record, yet their lines must still carry seed and map: seed 2 gives
    // map 2, seed 3 map 0.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i]["seed"], i + 1);
        EXPECT_EQ(lines[i]["map"], (i + 1) % 3) << "all maps: seed mod 3";
    }
    EXPECT_TRUE(lines[1]["crashed"]);
    EXPECT_EQ(lines[1]["cause"], "signal 9 (Killed)");
    EXPECT_TRUE(lines[2]["crashed"]);
    EXPECT_EQ(lines[2]["cause"], "exception: boom");
    EXPECT_FALSE(lines[3]["finished"]);
    EXPECT_EQ(lines[3]["cause"], "no end");
    // The three outcomes are disjoint: 3 finished (seeds 1, 5, 6), 1 unfinished and 2 crashed make
    // 6.
    const nlohmann::json& summary = lines[6]["summary"];
    EXPECT_EQ(summary["battles"], 6);
    EXPECT_EQ(summary["finished"], 3);
    EXPECT_EQ(summary["unfinished"], 1);
    EXPECT_EQ(summary["crashed"], 2);
    EXPECT_EQ(summary["wins"], 3);
}

} // namespace
