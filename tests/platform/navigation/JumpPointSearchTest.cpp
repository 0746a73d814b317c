#include "platform/navigation/JumpPointSearch.h"

#include "platform/navigation/AStar.h"
#include "platform/navigation/GridMapFile.h"
#include "platform/navigation/JumpTable.h"
#include "platform/navigation/NavigationTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace Navigation {
namespace {

using NavigationTest::Draw;
using NavigationTest::ExpectValidSteps;
using NavigationTest::Sqrt2;

constexpr int PlusX = static_cast<int>(GridMove::PlusX);
constexpr int MinusX = static_cast<int>(GridMove::MinusX);
constexpr int PlusZ = static_cast<int>(GridMove::PlusZ);
constexpr int PlusXPlusZ = static_cast<int>(GridMove::PlusXPlusZ);

TEST(JumpTableTest, CountsStepsToTheNextJumpPointOrTheWall) {
    // One pillar: walking along the row below it, the cell after the pillar opens upwards
    // while the cell below the pillar does not, so a path may turn there.
    const auto grid = Draw({
        ".......",
        "...#...",
        ".......",
    });
    const JumpTable table(grid.Graph);
    const auto steps = [&](int x, int z, int move) { return table.Steps(grid.Graph.IndexOf({x, z}), move); };
    struct Case {
        int X;
        int Z;
        int Move;
        int Steps;
    };
    for (const Case& c : {
             Case{0, 0, PlusX, 4},      // to (4, 0), past the pillar
             Case{3, 0, PlusX, 1},      // the next cell is that jump point
             Case{4, 0, PlusX, -2},     // then the border after two steps
             Case{6, 0, MinusX, 4},     // to (2, 0) the other way
             Case{3, 0, PlusZ, 0},      // into the pillar
             Case{6, 0, PlusX, 0},      // off the grid
             Case{0, 0, PlusXPlusZ, 2}, // (2, 2) sees the jump point (4, 2) along +x
             Case{1, 1, PlusXPlusZ, 1}, //
             Case{2, 1, PlusXPlusZ, 0}, // a diagonal past the pillar's corner is no move
             Case{0, 2, PlusX, 4},      // the row above, mirrored
         }) {
        EXPECT_EQ(steps(c.X, c.Z, c.Move), c.Steps) << "from " << c.X << "," << c.Z << " move " << c.Move;
    }
}

// Lines longer than a count can hold stop at a cell treated as a jump point: paths stay exact.
TEST(JumpPointSearchTest, CrossesLinesLongerThanTheStepCounts) {
    GridGraph graph("Ground", {0, 0, 0}, 3 * JumpTable::MaxSteps, 2, 1.0f);
    const JumpTable& table = graph.Jumps();
    EXPECT_LE(table.Steps(0, PlusX), JumpTable::MaxSteps);
    JumpPointSearch search;
    const int last = graph.Width() - 1;
    ASSERT_TRUE(search.Search(graph, graph.IndexOf({0, 0}), graph.IndexOf({last, 1})));
    EXPECT_NEAR(search.LastCost(), last - 1 + Sqrt2, 1e-6);
    std::vector<int> cells;
    search.AppendCells(graph, cells);
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(last + 1));
}

// Random grids of every density against A*: the pruning rules must keep a shortest path in
// every case, and the cells between jump points must be steps a bot can take.
TEST(JumpPointSearchTest, MatchesAStarOnRandomGridsOfEveryDensity) {
    std::mt19937 random(25);
    JumpPointSearch search;
    AStar reference;
    for (const double density : {0.05, 0.15, 0.25, 0.35, 0.45}) {
        GridGraph graph("Ground", {0, 0, 0}, 37, 29, 1.0f);
        std::bernoulli_distribution wall(density);
        for (int z = 0; z < graph.Depth(); ++z)
            for (int x = 0; x < graph.Width(); ++x)
                graph.SetWalkable({x, z}, !wall(random));
        std::uniform_int_distribution<int> pick(0, graph.NodeCount() - 1);
        for (int query = 0; query < 150; ++query) {
            const int from = pick(random);
            const int to = pick(random);
            const bool found = search.Search(graph, from, to);
            ASSERT_EQ(found, reference.Search(graph, from, to)) << "density " << density << ", query " << query;
            if (!found)
                continue;
            ASSERT_NEAR(search.LastCost(), reference.LastCost(), 1e-9) << "density " << density << ", query " << query;
            const Path path =
                search.FindPath(graph, graph.CellCentre(graph.CellOf(from)), graph.CellCentre(graph.CellOf(to)));
            ASSERT_FALSE(path.Error);
            EXPECT_NEAR(path.Length(), reference.LastCost(), 1e-4);
            ExpectValidSteps(graph, path);
        }
    }
}

// A map switch scans the graph again: the tables of the old cells must not steer the search.
TEST(JumpPointSearchTest, AChangedGraphIsSearchedWithTablesOfItsNewCells) {
    auto grid = Draw({
        "S........G",
        "..........",
        "..........",
        "..........",
    });
    GridGraph& graph = grid.Graph;
    const int from = graph.IndexOf(grid.Start);
    const int to = graph.IndexOf(grid.Goal);
    JumpPointSearch search;
    ASSERT_TRUE(search.Search(graph, from, to));
    EXPECT_NEAR(search.LastCost(), 9.0, 1e-9);
    EXPECT_EQ(graph.Jumps().Steps(from, PlusX), -9);

    // A wall across the straight line, with a gap in the last row only.
    for (int z = 0; z < 3; ++z)
        graph.SetWalkable({5, z}, false);
    EXPECT_EQ(graph.Jumps().Steps(from, PlusX), -4);
    ASSERT_TRUE(search.Search(graph, from, to));
    AStar reference;
    ASSERT_TRUE(reference.Search(graph, from, to));
    EXPECT_NEAR(search.LastCost(), reference.LastCost(), 1e-9);
    EXPECT_GT(search.LastCost(), 9.5);

    // Closed completely: the regions say so before any search.
    graph.SetWalkable({5, 3}, false);
    EXPECT_FALSE(search.Search(graph, from, to));
    EXPECT_EQ(search.LastExpansions(), 0u);
    graph.SetAllWalkable(true);
    ASSERT_TRUE(search.Search(graph, from, to));
    EXPECT_NEAR(search.LastCost(), 9.0, 1e-9);
}

// The public benchmark's six maps, where the data is checked out next to the repo: each
// query's length against the file's. The debug build checks
// every tenth query of the large maps; the paths tool checks them all (ctest paths_optimal_*).
TEST(JumpPointSearchTest, BenchmarkScenariosComeOutOptimal) {
    const std::filesystem::path dataDir = MR_BENCH_DATA_DIR;
    if (dataDir.empty() || !std::filesystem::is_regular_file(dataDir / "maps/da2/ht_chantry.map"))
        GTEST_SKIP() << "bench data not found at '" << dataDir.string() << "'";
    struct Case {
        const char* Name;
        std::size_t Stride;
    };
    for (const Case& c :
         {Case{"da2/ht_chantry", 1}, Case{"dao/lak303d", 1}, Case{"sc1/BigGameHunters", 10},
          Case{"rooms/32room_000", 10}, Case{"mazes/maze512-4-0", 50}, Case{"random/random512-25-0", 10}}) {
        GridMap map;
        std::vector<GridScenario> scenarios;
        std::string error;
        const std::string name = c.Name;
        ASSERT_TRUE(GridMapFile::ReadMap(dataDir / "maps" / (name + ".map"), map, error)) << error;
        ASSERT_TRUE(GridMapFile::ReadScenarios(dataDir / "scenarios" / (name + ".map.scen"), scenarios, error))
            << error;
        const GridGraph graph = GridMapFile::ToGraph(map, name);
        JumpPointSearch search;
        for (std::size_t i = 0; i < scenarios.size(); i += c.Stride) {
            const GridScenario& s = scenarios[i];
            ASSERT_TRUE(search.Search(graph, graph.IndexOf({s.StartX, s.StartY}), graph.IndexOf({s.GoalX, s.GoalY})))
                << name << " line " << s.Line;
            EXPECT_NEAR(search.LastCost(), s.OptimalLength, 1e-4 * s.OptimalLength) << name << " line " << s.Line;
        }
    }
}

} // namespace
} // namespace Navigation
