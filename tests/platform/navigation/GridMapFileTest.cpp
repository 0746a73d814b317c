/*
 * Feeds map and scenario text to the GridMapFile parsers, then turns a parsed map into a GridGraph
 * and searches it. A parser that fails returns false and explains itself in the error string, so
 * the failure tables check that text as well. The last test runs the steps in the order a caller
 * needs: read the map, read the scenarios, check that the two fit, build the graph, search. It
 * needs benchmark data on disk and is skipped when the map file is absent.
 */
#include "platform/navigation/GridMapFile.h"

#include "platform/navigation/AStar.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Navigation {
namespace {

TEST(GridMapFileTest, ReadsAMapWithItsPassableCharacters) {
    // The carriage returns must not count as cells, or row 0 would hold nine where the width says
    // 8. Its first three characters are passable, which with the eight of row 1 gives the 11
    // walkable nodes below.
    const std::string text = "type octile\r\nheight 2\r\nwidth 8\r\nmap\r\n.GS@OTW?\r\n........\r\n";
    GridMap map;
    std::string error;
    ASSERT_TRUE(GridMapFile::ParseMap(text, map, error)) << error;
    EXPECT_EQ(map.Width, 8);
    EXPECT_EQ(map.Height, 2);
    const std::vector<bool> firstRow = {true, true, true, false, false, false, false, false};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(map.IsPassable(x, 0), firstRow[static_cast<std::size_t>(x)]) << "column " << x;
    EXPECT_TRUE(map.IsPassable(7, 1));
    EXPECT_FALSE(map.IsPassable(8, 1));

    // Map (x, y) is graph (x, z = y), nodes at the cell centres.
    const GridGraph graph = GridMapFile::ToGraph(map, "test");
    EXPECT_EQ(graph.Width(), 8);
    EXPECT_EQ(graph.Depth(), 2);
    EXPECT_TRUE(graph.IsWalkable({2, 0}));
    EXPECT_FALSE(graph.IsWalkable({3, 0}));
    EXPECT_EQ(graph.WalkableCount(), 11);
}

TEST(GridMapFileTest, MalformedMapsGiveOneClearError) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const std::vector<Case> cases = {
        {"", "line 1: expected 'type octile'"},
        {"type hex\nheight 1\nwidth 1\nmap\n.\n", "line 1: unsupported map type 'hex'"},
        {"type octile\nheight x\nwidth 1\nmap\n.\n", "line 2: expected 'height H'"},
        {"type octile\nheight 0\nwidth 1\nmap\n", "line 2: expected 'height H'"},
        {"type octile\nheight 1\nwidth 99999999\nmap\n.\n", "line 3: expected 'width W'"},
        {"type octile\nheight 1\nwidth 2\nmapp\n..\n", "line 4: expected 'map'"},
        {"type octile\nheight 2\nwidth 3\nmap\n...\n..\n", "line 6: row 1 has 2 cells, expected 3"},
        {"type octile\nheight 3\nwidth 1\nmap\n.\n.\n", "the map ends after 2 of 3 rows"},
        {"type octile\nheight 1\nwidth 1\nmap\n.\n.\n", "line 6: more rows than the header's height 1"},
    };
    for (const Case& c : cases) {
        GridMap map;
        // No case has a width of 42, so a parser that wrote the width before failing on a later
        // line would be caught.
        map.Width = 42;
        std::string error;
        EXPECT_FALSE(GridMapFile::ParseMap(c.Text, map, error)) << c.Text;
        EXPECT_NE(error.find(c.Error), std::string::npos) << "got: " << error;
        EXPECT_EQ(map.Width, 42) << "output changed on failure";
    }
}

TEST(GridMapFileTest, ReadsScenariosAndRejectsBrokenLines) {
    const std::string good = "version 1\n"
                             "0\tmaps/a.map\t4\t3\t0\t0\t1\t1\t1.41421\n"
                             "\n"
                             "2\tmaps/a.map\t4\t3\t3\t2\t0\t0\t4.24264\r\n";
    std::vector<GridScenario> scenarios;
    std::string error;
    ASSERT_TRUE(GridMapFile::ParseScenarios(good, scenarios, error)) << error;
    ASSERT_EQ(scenarios.size(), 2u);
    EXPECT_EQ(scenarios[1].Bucket, 2);
    EXPECT_EQ(scenarios[1].MapPath, "maps/a.map");
    EXPECT_EQ(scenarios[1].StartX, 3);
    EXPECT_EQ(scenarios[1].StartY, 2);
    EXPECT_EQ(scenarios[1].GoalX, 0);
    EXPECT_DOUBLE_EQ(scenarios[1].OptimalLength, 4.24264);
    EXPECT_EQ(scenarios[1].Line, 4);

    struct Case {
        const char* Text;
        const char* Error;
    };
    const std::vector<Case> cases = {
        {"0\tmaps/a.map\t4\t3\t0\t0\t1\t1\t1.4\n", "line 1: expected 'version 1'"},
        {"version 1\n0\tmaps/a.map\t4\t3\t0\t0\t1\t1\n", "line 2: expected 9 tab-separated fields, found 8"},
        {"version 1\n0 maps/a.map 4 3 0 0 1 1 1.4\n", "line 2: expected 9 tab-separated fields, found 1"},
        {"version 1.0\n0\tmaps/a.map\t4\t3\t0\tzero\t1\t1\t1.4\n", "line 2: a field is not a valid number"},
        {"version 1\n0\tmaps/a.map\t4\t3\t0\t0\t1\t1\tnan\n", "line 2: a field is not a valid number"},
    };
    for (const Case& c : cases) {
        std::vector<GridScenario> out;
        EXPECT_FALSE(GridMapFile::ParseScenarios(c.Text, out, error)) << c.Text;
        EXPECT_NE(error.find(c.Error), std::string::npos) << "got: " << error;
    }

    GridMap map{4, 3, std::vector<std::uint8_t>(12, 1)};
    EXPECT_TRUE(GridMapFile::CheckScenarios(map, scenarios, error));
    // Columns run from 0 to 3, so 4 is the first x outside. The message gives the scenario's line
    // in the file, not its index.
    scenarios[0].GoalX = 4;
    EXPECT_FALSE(GridMapFile::CheckScenarios(map, scenarios, error));
    EXPECT_NE(error.find("line 2: start (0, 0) or goal (4, 1) lies outside the map"), std::string::npos) << error;
    // The goal at x = 4 would fit a width of 5, so this error can only come from comparing the
    // sizes.
    map.Width = 5;
    EXPECT_FALSE(GridMapFile::CheckScenarios(map, scenarios, error));
    EXPECT_NE(error.find("scenario is for a 4x3 map, the map is 5x3"), std::string::npos) << error;
}

TEST(GridMapFileTest, MissingFilesAreReportedWithTheirPath) {
    GridMap map;
    std::string error;
    EXPECT_FALSE(GridMapFile::ReadMap("/nonexistent/dir/x.map", map, error));
    EXPECT_EQ(error, "/nonexistent/dir/x.map: cannot open the file");
}

// The public benchmark's known optimal lengths, where the data is checked out next to the repo.
TEST(GridMapFileTest, BenchmarkScenariosComeOutOptimal) {
    const std::filesystem::path dataDir = MR_BENCH_DATA_DIR;
    const auto mapFile = dataDir / "maps/da2/ht_chantry.map";
    if (dataDir.empty() || !std::filesystem::is_regular_file(mapFile))
        GTEST_SKIP() << "bench data not found at '" << dataDir.string() << "'";
    GridMap map;
    std::vector<GridScenario> scenarios;
    std::string error;
    ASSERT_TRUE(GridMapFile::ReadMap(mapFile, map, error)) << error;
    ASSERT_TRUE(GridMapFile::ReadScenarios(dataDir / "scenarios/da2/ht_chantry.map.scen", scenarios, error)) << error;
    // Must come before the searches: it establishes that starts and goals lie inside the map, so
    // IndexOf gets cells of the graph.
    ASSERT_TRUE(GridMapFile::CheckScenarios(map, scenarios, error)) << error;
    const GridGraph graph = GridMapFile::ToGraph(map, "ht_chantry");
    AStar solver;
    for (const GridScenario& s : scenarios) {
        ASSERT_TRUE(solver.Search(graph, graph.IndexOf({s.StartX, s.StartY}), graph.IndexOf({s.GoalX, s.GoalY})))
            << "line " << s.Line;
        // The tolerance is relative: a length of 100 may be off by 0.01, and a length of 0 must
        // come out as exactly 0.
        EXPECT_NEAR(solver.LastCost(), s.OptimalLength, 1e-4 * s.OptimalLength) << "line " << s.Line;
    }
}

} // namespace
} // namespace Navigation
