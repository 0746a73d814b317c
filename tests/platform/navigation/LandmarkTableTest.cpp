#include "platform/navigation/LandmarkTable.h"

#include "platform/navigation/AStar.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/NavigationTestSupport.h"

#include <bit>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace Navigation {
namespace {

using NavigationTest::Draw;
using NavigationTest::ExpectValidSteps;

constexpr std::uint32_t Unreached = std::numeric_limits<std::uint32_t>::max();

// Exact distances in the table's step units.
std::vector<std::uint32_t> ReferenceDistances(const GridGraph& graph, int from) {
    const StepUnits units = StepUnits::For(graph.NodeCount());
    return NavigationTest::ReferenceDistances(graph, from, units.Straight, units.Diagonal, Unreached);
}

GridGraph RandomGraph(std::mt19937& random, int width, int depth, double wallShare) {
    GridGraph graph("Ground", {0, 0, 0}, width, depth, 1.0f);
    std::bernoulli_distribution wall(wallShare);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x)
            graph.SetWalkable({x, z}, !wall(random));
    return graph;
}

std::vector<int> WalkableNodes(const GridGraph& graph) {
    std::vector<int> nodes;
    for (int i = 0; i < graph.NodeCount(); ++i)
        if (graph.IsWalkable(graph.CellOf(i)))
            nodes.push_back(i);
    return nodes;
}

TEST(LandmarkTableTest, RegionsAreExactlyTheNodesThatReachEachOther) {
    // Two rooms joined only by a diagonal squeeze (no corner cutting), and an island.
    auto grid = Draw({
        "....#....",
        "....#....",
        "...#.....",
        "..#......",
        ".#..###..",
        "#...#.#..",
        "....###..",
    });
    const GridGraph& graph = grid.Graph;
    const LandmarkTable& table = graph.Landmarks();
    for (const int a : WalkableNodes(graph)) {
        const std::vector<std::uint32_t> dist = ReferenceDistances(graph, a);
        for (const int b : WalkableNodes(graph))
            EXPECT_EQ(table.RegionOf(a) == table.RegionOf(b), dist[static_cast<std::size_t>(b)] != Unreached)
                << a << " and " << b;
    }
    EXPECT_EQ(table.RegionOf(graph.IndexOf({4, 0})), LandmarkTable::NoRegion);
    EXPECT_NE(table.RegionOf(graph.IndexOf({0, 0})), table.RegionOf(graph.IndexOf({8, 0})));
    EXPECT_NE(table.RegionOf(graph.IndexOf({5, 5})), table.RegionOf(graph.IndexOf({8, 6})));
}

// The bound must never exceed the true distance (or A* may return a longer path), must be exact
// from a landmark, and may drop by at most one step's cost between neighbours (or A* would have
// to reopen nodes it closed).
TEST(LandmarkTableTest, BoundsAreExactFromLandmarksAndConsistentEverywhere) {
    std::mt19937 random(11);
    for (const double walls : {0.15, 0.3}) {
        const GridGraph graph = RandomGraph(random, 48, 40, walls);
        const LandmarkTable& table = graph.Landmarks();
        ASSERT_TRUE(table.HasDistances()) << walls;
        ASSERT_GE(table.Landmarks().size(), static_cast<std::size_t>(LandmarkTable::Count)) << walls;
        const StepUnits units = table.Units();
        const std::vector<int> nodes = WalkableNodes(graph);
        std::vector<int> targets(table.Landmarks().begin(), table.Landmarks().begin() + 2);
        for (int i = 0; i < 6; ++i)
            targets.push_back(nodes[random() % nodes.size()]);
        for (const int target : targets) {
            const std::vector<std::uint32_t> dist = ReferenceDistances(graph, target);
            const bool isLandmark = target == table.Landmarks()[0] || target == table.Landmarks()[1];
            for (const int node : nodes) {
                const std::uint32_t exact = dist[static_cast<std::size_t>(node)];
                if (exact == Unreached)
                    continue;
                const std::uint32_t bound = table.LowerBound(node, target);
                ASSERT_LE(bound, exact) << "walls " << walls << ", node " << node << " to " << target;
                if (isLandmark) {
                    ASSERT_EQ(bound, exact) << "walls " << walls << ", node " << node << " to landmark " << target;
                }
                for (unsigned moves = graph.MovesAt(node); moves != 0; moves &= moves - 1) {
                    const int move = std::countr_zero(moves);
                    const std::uint32_t step = move >= 4 ? units.Diagonal : units.Straight;
                    const std::uint32_t next = table.LowerBound(node + graph.MoveOffset(move), target);
                    ASSERT_LE(bound, next + step) << "walls " << walls << ", node " << node << " move " << move;
                }
            }
        }
    }
}

// The bound is the largest distance difference wherever in the row it lies and whichever
// side is the larger.
TEST(LandmarkTableTest, BoundIsTheLargestDifferenceInEitherDirection) {
    constexpr int Count = LandmarkTable::Count;
    for (int at = 0; at < Count; ++at) {
        for (const std::int32_t sign : {1, -1}) {
            std::int32_t a[Count];
            std::int32_t b[Count];
            for (int k = 0; k < Count; ++k) {
                a[k] = 1000 + 7 * k;
                b[k] = a[k] + (k % 2 == 0 ? 3 : -3);
            }
            b[at] = a[at] + sign * 2'000'000'000;
            if (b[at] < 0) {
                a[at] += 2'000'000'000;
                b[at] += 2'000'000'000;
            }
            EXPECT_EQ(LandmarkTable::BoundBetween(a, b), 2'000'000'000u) << "at " << at << ", sign " << sign;
            EXPECT_EQ(LandmarkTable::BoundBetween(b, a), 2'000'000'000u) << "at " << at << ", sign " << sign;
        }
    }
    std::int32_t same[Count] = {};
    EXPECT_EQ(LandmarkTable::BoundBetween(same, same), 0u);
}

TEST(LandmarkTableTest, OpenOrSmallGraphsKeepNoDistances) {
    const GridGraph open("Ground", {0, 0, 0}, 40, 40, 1.0f);
    EXPECT_FALSE(open.Landmarks().HasDistances());
    EXPECT_EQ(open.Landmarks().LowerBound(0, 1599), 0u);
    // Walls, but every region smaller than a landmark region.
    auto small = Draw({"....#....", "....#....", "....#...."});
    EXPECT_FALSE(small.Graph.Landmarks().HasDistances());
    EXPECT_TRUE(small.Graph.Landmarks().Landmarks().empty());
}

TEST(LandmarkTableTest, AChangedGraphGetsAFreshTableAndAnUnchangedCopySharesIt) {
    GridGraph graph("Ground", {0, 0, 0}, 30, 30, 1.0f);
    graph.SetWalkable({15, 15}, false);
    const LandmarkTable* first = &graph.Landmarks();
    EXPECT_EQ(first->RegionOf(0), first->RegionOf(29));
    const GridGraph copy = graph;
    EXPECT_EQ(&copy.Landmarks(), first);
    // A wall across the middle splits the graph; the table built before knows nothing of it.
    for (int z = 0; z < 30; ++z)
        graph.SetWalkable({10, z}, false);
    const LandmarkTable& split = graph.Landmarks();
    EXPECT_NE(split.RegionOf(0), split.RegionOf(29));
    EXPECT_EQ(copy.Landmarks().RegionOf(0), copy.Landmarks().RegionOf(29));
    graph.SetAllWalkable(true);
    EXPECT_EQ(graph.Landmarks().RegionOf(0), graph.Landmarks().RegionOf(29));
}

// Each load of a map scans it into a new graph of the same cells: the table is not built again.
TEST(LandmarkTableTest, AnEqualGraphBuiltLaterTakesTheKeptTable) {
    const auto walled = [](int wallX) {
        GridGraph graph("Ground", {0, 0, 0}, 30, 30, 1.0f);
        for (int z = 0; z < 20; ++z)
            graph.SetWalkable({wallX, z}, false);
        return graph;
    };
    const GridGraph first = walled(10);
    const LandmarkTable* table = &first.Landmarks();
    const GridGraph again = walled(10);
    EXPECT_EQ(&again.Landmarks(), table);
    GridGraph other = walled(10);
    other.SetWalkable({20, 25}, false);
    EXPECT_NE(&other.Landmarks(), table) << "one more wall: a table of its own";
}

// A long wall with a gap at its far end: the straight-line estimate sends the search across the
// whole near half before it finds the way round; the landmarks know the detour's length.
TEST(LandmarkTableTest, SearchesAroundALongWallStayNearTheShortestPath) {
    GridGraph graph("Ground", {0, 0, 0}, 60, 60, 1.0f);
    for (int z = 0; z < 57; ++z)
        graph.SetWalkable({30, z}, false);
    const GridCell start{25, 2};
    const GridCell goal{35, 2};
    AStar solver;
    const Path path = solver.FindPath(graph, graph.CellCentre(start), graph.CellCentre(goal));
    ASSERT_FALSE(path.Error) << path.ErrorLog;
    ExpectValidSteps(graph, path);
    const std::vector<std::uint32_t> dist = ReferenceDistances(graph, graph.IndexOf(start));
    const StepUnits units = StepUnits::For(graph.NodeCount());
    const double exact = dist[static_cast<std::size_t>(graph.IndexOf(goal))] / static_cast<double>(units.Straight);
    EXPECT_NEAR(solver.LastCost(), exact, 1e-3);
    EXPECT_NEAR(path.Length(), solver.LastCost(), 1e-4);
    // The near half alone holds about 1,700 nodes closer to the goal than the path is long.
    EXPECT_LT(path.Expansions, 3 * path.Waypoints.size()) << path.Waypoints.size() << " waypoints";
}

// A wall right across: the octile search would expand the whole near half (over 700 nodes)
// before giving up; the regions tell at once that the goal is out of reach.
TEST(LandmarkTableTest, AGoalInAnotherLargeRegionFailsWithoutFloodingTheStartsRegion) {
    GridGraph graph("Ground", {0, 0, 0}, 40, 40, 1.0f);
    for (int z = 0; z < 40; ++z)
        graph.SetWalkable({20, z}, false);
    AStar solver;
    const Path path = solver.FindPath(graph, graph.CellCentre({15, 20}), graph.CellCentre({25, 20}));
    EXPECT_TRUE(path.Error);
    EXPECT_EQ(path.ErrorLog, "goal unreachable from start");
    EXPECT_EQ(path.Expansions, 0u);
}

// Many graphs with many walls, where the landmarks come into play: every path is as short as
// the reference says and walks the graph's moves.
TEST(LandmarkTableTest, SearchesWithLandmarksMatchTheReference) {
    std::mt19937 random(5);
    AStar solver;
    for (const double walls : {0.1, 0.25, 0.35}) {
        const GridGraph graph = RandomGraph(random, 64, 48, walls);
        const std::vector<int> nodes = WalkableNodes(graph);
        const StepUnits units = StepUnits::For(graph.NodeCount());
        for (int query = 0; query < 40; ++query) {
            const int from = nodes[random() % nodes.size()];
            const int to = nodes[random() % nodes.size()];
            const std::uint32_t exact = ReferenceDistances(graph, from)[static_cast<std::size_t>(to)];
            const Path path =
                solver.FindPath(graph, graph.CellCentre(graph.CellOf(from)), graph.CellCentre(graph.CellOf(to)));
            if (exact == Unreached) {
                EXPECT_TRUE(path.Error) << "walls " << walls << ", query " << query;
                continue;
            }
            ASSERT_FALSE(path.Error) << "walls " << walls << ", query " << query << ": " << path.ErrorLog;
            EXPECT_NEAR(solver.LastCost(), exact / static_cast<double>(units.Straight), 1e-3)
                << "walls " << walls << ", query " << query;
            ExpectValidSteps(graph, path);
        }
    }
}

} // namespace
} // namespace Navigation
