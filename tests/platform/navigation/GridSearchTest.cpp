// The contract every grid search of the game keeps: shortest octile lengths without cutting
// corners, waypoints one per cell from the start's node to the end's node, snapped ends, the
// same reasons for failing, and the same path for the same query.

#include "platform/navigation/AStar.h"
#include "platform/navigation/JumpPointSearch.h"
#include "platform/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace Navigation {
namespace {

using NavigationTest::Draw;
using NavigationTest::ExpectValidSteps;
using NavigationTest::ReferenceLength;
using NavigationTest::Sqrt2;

template <class Search> class GridSearchTest : public ::testing::Test {};
using Searches = ::testing::Types<AStar, JumpPointSearch>;
TYPED_TEST_SUITE(GridSearchTest, Searches);

TYPED_TEST(GridSearchTest, FindsShortestOctileLengthsWithoutCuttingCorners) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        double Length; // in cells; < 0 for unreachable
    };
    const std::vector<Case> cases = {
        {"straight", {"S...G"}, 4.0},
        {"open diagonal", {"S.", ".G"}, Sqrt2},
        {"octile mix", {"S....", ".....", "....G"}, 2 + 2 * Sqrt2},
        {"corner blocked on x", {"S#", ".G"}, 2.0},
        {"corner blocked on z", {"S.", "#G"}, 2.0},
        {"squeeze between diagonal walls", {"S#", "#G"}, -1.0},
        {"wall with a gap", {"S.#..", "..#..", ".....", "..#.G"}, 3 + 2 * Sqrt2},
        {"around a long wall", {"S..#G", "...#.", "...#.", "....."}, 6 + 2 * Sqrt2},
        {"enclosed goal", {"S....", "..###", "..#G#", "..###"}, -1.0},
        {"start is goal", {"...", ".S.", "..."}, 0.0},
    };
    TypeParam solver;
    for (const Case& c : cases) {
        auto grid = Draw(c.Rows);
        const Path path =
            solver.FindPath(grid.Graph, grid.Graph.CellCentre(grid.Start), grid.Graph.CellCentre(grid.Goal));
        if (c.Length < 0) {
            EXPECT_TRUE(path.Error) << c.Name;
            EXPECT_EQ(path.ErrorLog, "goal unreachable from start") << c.Name;
            EXPECT_TRUE(path.Waypoints.empty()) << c.Name;
            continue;
        }
        ASSERT_FALSE(path.Error) << c.Name << ": " << path.ErrorLog;
        EXPECT_NEAR(path.Length(), c.Length, 1e-5) << c.Name;
        EXPECT_NEAR(solver.LastCost(), c.Length, 1e-9) << c.Name;
        EXPECT_NEAR(ReferenceLength(grid.Graph, grid.Start, grid.Goal), c.Length, 1e-9) << c.Name << " (reference)";
        ASSERT_FALSE(path.Waypoints.empty()) << c.Name;
        EXPECT_EQ(path.Waypoints.front(), grid.Graph.CellCentre(grid.Start)) << c.Name;
        EXPECT_EQ(path.Waypoints.back(), grid.Graph.CellCentre(grid.Goal)) << c.Name;
        ExpectValidSteps(grid.Graph, path);
    }
}

TYPED_TEST(GridSearchTest, WaypointsAreNodeCentresInWorldUnits) {
    // Cells of 2 units with the origin off zero: lengths scale, waypoints are the cell centres.
    auto grid = Draw({"S....", ".....", "....G"}, 2.0f, {10, 1, -4});
    TypeParam solver;
    const Path path = solver.FindPath(grid.Graph, {10.2f, 0, -3.9f}, {19.9f, 5, 1.9f});
    ASSERT_FALSE(path.Error) << path.ErrorLog;
    EXPECT_EQ(path.GraphName, "Ground");
    EXPECT_EQ(path.Waypoints.front(), Core::Vector3(11, 1, -3));
    EXPECT_EQ(path.Waypoints.back(), Core::Vector3(19, 1, 1));
    EXPECT_NEAR(path.Length(), 2.0 * (2 + 2 * Sqrt2), 1e-5);
    EXPECT_NEAR(solver.LastCost(), 2 + 2 * Sqrt2, 1e-9);
    ExpectValidSteps(grid.Graph, path);
}

TYPED_TEST(GridSearchTest, SnapsStartAndEndToTheNearestWalkableNodes) {
    // Start inside the wall block, end beyond the grid: both ends snap to open nodes.
    auto grid = Draw({
        ".....",
        ".###.",
        ".###.",
        ".....",
    });
    TypeParam solver;
    const Path path = solver.FindPath(grid.Graph, {2.5f, 0, 1.2f}, {30, 0, 3.5f});
    ASSERT_FALSE(path.Error) << path.ErrorLog;
    EXPECT_EQ(path.Waypoints.front(), grid.Graph.CellCentre({2, 0}));
    EXPECT_EQ(path.Waypoints.back(), grid.Graph.CellCentre({4, 3}));
    ExpectValidSteps(grid.Graph, path);
}

TYPED_TEST(GridSearchTest, ReportsWhyNoPathExists) {
    TypeParam solver;
    auto blocked = Draw({"###", "###"});
    const Path none = solver.FindPath(blocked.Graph, {0.5f, 0, 0.5f}, {2.5f, 0, 1.5f});
    EXPECT_TRUE(none.Error);
    EXPECT_EQ(none.ErrorLog, "no walkable node near start");
    EXPECT_EQ(none.Expansions, 0u);

    auto split = Draw({"S.#..", "..#.G"});
    const Path apart =
        solver.FindPath(split.Graph, split.Graph.CellCentre(split.Start), split.Graph.CellCentre(split.Goal));
    EXPECT_TRUE(apart.Error);
    EXPECT_EQ(apart.ErrorLog, "goal unreachable from start");
    EXPECT_EQ(apart.Expansions, 0u); // the region labels answer before any search

    EXPECT_FALSE(solver.Search(split.Graph, split.Graph.IndexOf({2, 0}), split.Graph.IndexOf({0, 0})));
    EXPECT_FALSE(solver.Search(split.Graph, -1, 0));
    EXPECT_FALSE(solver.Search(split.Graph, 0, split.Graph.NodeCount()));
}

// Random obstacle grids: one reused solver must match the reference on every query, also when
// it alternates between graphs of different sizes and a graph changes between queries. Stale
// search memory from an earlier query shows up as a wrong length or a broken path.
TYPED_TEST(GridSearchTest, ReusedSolverMatchesTheReferenceAcrossGraphsAndChanges) {
    std::mt19937 random(7);
    auto randomGraph = [&random](const char* name, int width, int depth) {
        GridGraph graph(name, {0, 0, 0}, width, depth, 1.0f);
        std::bernoulli_distribution wall(0.3);
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x)
                graph.SetWalkable({x, z}, !wall(random));
        return graph;
    };
    std::vector<GridGraph> graphs;
    graphs.push_back(randomGraph("Small", 12, 9));
    graphs.push_back(randomGraph("Large", 40, 31));
    TypeParam solver;
    std::vector<int> cells;
    for (int query = 0; query < 120; ++query) {
        GridGraph& graph = graphs[static_cast<std::size_t>(query % 2)];
        if (query % 7 == 3)
            graph.SetWalkable(graph.CellOf(static_cast<int>(random() % static_cast<unsigned>(graph.NodeCount()))),
                              query % 2 == 0);
        std::uniform_int_distribution<int> pick(0, graph.NodeCount() - 1);
        const int from = pick(random);
        const int to = pick(random);
        if (!graph.IsWalkable(graph.CellOf(from)) || !graph.IsWalkable(graph.CellOf(to)))
            continue;
        const double expected = ReferenceLength(graph, graph.CellOf(from), graph.CellOf(to));
        const Path path =
            solver.FindPath(graph, graph.CellCentre(graph.CellOf(from)), graph.CellCentre(graph.CellOf(to)));
        if (expected == std::numeric_limits<double>::infinity()) {
            EXPECT_TRUE(path.Error) << "query " << query;
            continue;
        }
        ASSERT_FALSE(path.Error) << "query " << query << ": " << path.ErrorLog;
        EXPECT_NEAR(solver.LastCost(), expected, 1e-9) << "query " << query;
        EXPECT_NEAR(path.Length(), expected, 1e-4) << "query " << query;
        ExpectValidSteps(graph, path);

        cells.clear();
        solver.AppendCells(graph, cells);
        ASSERT_EQ(cells.size(), path.Waypoints.size()) << "query " << query;
        EXPECT_EQ(cells.front(), from);
        EXPECT_EQ(cells.back(), to);
    }
}

TYPED_TEST(GridSearchTest, SameQueryGivesTheSamePath) {
    // An open field has many shortest paths; the choice must not depend on earlier queries.
    GridGraph graph("Ground", {0, 0, 0}, 30, 30, 1.0f);
    TypeParam fresh;
    const Path first = fresh.FindPath(graph, {0.5f, 0, 0.5f}, {20.5f, 0, 13.5f});
    TypeParam used;
    for (int i = 0; i < 5; ++i)
        used.FindPath(graph, {29.5f, 0, static_cast<float>(i)}, {0.5f, 0, 29.5f - static_cast<float>(i)});
    const Path again = used.FindPath(graph, {0.5f, 0, 0.5f}, {20.5f, 0, 13.5f});
    EXPECT_EQ(first.Waypoints, again.Waypoints);
    EXPECT_EQ(first.Expansions, again.Expansions);
}

} // namespace
} // namespace Navigation
