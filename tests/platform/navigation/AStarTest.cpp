#include "platform/navigation/AStar.h"

#include "platform/navigation/NavigationTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace Navigation {
namespace {

using NavigationTest::Draw;
using NavigationTest::ExpectValidSteps;
using NavigationTest::ReferenceLength;
using NavigationTest::Sqrt2;

// Plain A* reads no table: it must still find the shortest paths, and say so for blocked ends.
TEST(AStarTest, WithTheStraightLineEstimateOnlyItStillFindsShortestPaths) {
    std::mt19937 random(11);
    GridGraph graph("Ground", {0, 0, 0}, 30, 24, 1.0f);
    std::bernoulli_distribution wall(0.3);
    for (int z = 0; z < graph.Depth(); ++z)
        for (int x = 0; x < graph.Width(); ++x)
            graph.SetWalkable({x, z}, !wall(random));
    AStar plain(AStar::Estimate::StraightLine);
    std::uniform_int_distribution<int> pick(0, graph.NodeCount() - 1);
    for (int query = 0; query < 40; ++query) {
        const int from = pick(random);
        const int to = pick(random);
        const double expected = ReferenceLength(graph, graph.CellOf(from), graph.CellOf(to));
        const bool open = graph.IsWalkable(graph.CellOf(from)) && graph.IsWalkable(graph.CellOf(to));
        const bool reachable = open && expected != std::numeric_limits<double>::infinity();
        ASSERT_EQ(plain.Search(graph, from, to), reachable) << "query " << query;
        if (reachable) {
            EXPECT_NEAR(plain.LastCost(), expected, 1e-9) << "query " << query;
        }
    }
}

TEST(AStarTest, OnOpenGroundOnlyTheCellsOfOnePathAreExpanded) {
    // Every cell between the ends lies on some shortest path; preferring the deeper node on equal
    // totals walks one of them straight through instead of widening over all of them.
    // The large graph counts in coarser cost units and must still measure exactly. Narrow and
    // wide grids check that the search finds every node's row and column, which the exact
    // estimate depends on.
    struct Case {
        int Width;
        int Depth;
        GridCell From;
        GridCell To;
    };
    for (const Case& c :
         {Case{64, 64, {1, 2}, {60, 40}}, Case{800, 800, {0, 0}, {799, 500}}, Case{1, 50, {0, 3}, {0, 47}},
          Case{3, 40, {2, 39}, {0, 1}}, Case{1000, 3, {999, 0}, {2, 2}}, Case{4099, 2, {5, 1}, {4090, 0}}}) {
        GridGraph graph("Ground", {0, 0, 0}, c.Width, c.Depth, 1.0f);
        AStar solver;
        const Path path = solver.FindPath(graph, graph.CellCentre(c.From), graph.CellCentre(c.To));
        ASSERT_FALSE(path.Error);
        EXPECT_EQ(path.Expansions, path.Waypoints.size() - 1) << c.Width << " x " << c.Depth;
        const int dx = std::abs(c.To.X - c.From.X);
        const int dz = std::abs(c.To.Z - c.From.Z);
        EXPECT_NEAR(solver.LastCost(), std::max(dx, dz) - std::min(dx, dz) + std::min(dx, dz) * Sqrt2, 1e-9)
            << c.Width << " x " << c.Depth;
    }
}

} // namespace
} // namespace Navigation
