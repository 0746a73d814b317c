/*
 * Pins down how a grid graph turns world points into cells, fills its walkability from an obstacle
 * query, keeps a mask of moves per cell and finds the nearest node. Tests build their own graphs,
 * so no grid state carries over between them. Walkability comes from a scan or is set cell by
 * cell, then is read back as a flag, a count or a move mask, which have to agree. The larger scan
 * tests compare against a second source: the query asked once per cell, or another graph scanned
 * plainly. Where a message is expected, the log capture is created before the call that should
 * write it.
 */
#include "platform/navigation/GridGraph.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace Navigation {
namespace {

TEST(GridGraphTest, ConvertsBetweenWorldPointsAndCells) {
    // Origin at the outer corner of cell (0, 0); cells of 2 units.
    const GridGraph graph("Ground", {-10, 3, 4}, 8, 5, 2.0f);
    struct Case {
        Core::Vector3 Point;
        GridCell Cell;
        GridCell Clamped;
    };
    // Indices are (point - origin) / cell size, rounded down: x = 5.9 gives 15.9 / 2 = 7.95, so
    // column 7. Rounding towards zero would fail the -10.5 case, where -0.25 has to become -1 and
    // not 0. The unclamped result may lie far outside the grid, as x = 100 gives 55; clamping then
    // pulls each axis separately into 0..7 and 0..4.
    const std::vector<Case> cases = {
        {{-10, 0, 4}, {0, 0}, {0, 0}},         // the origin corner itself
        {{-8.01f, 50, 5.99f}, {0, 0}, {0, 0}}, // height is ignored
        {{-8, 0, 6}, {1, 1}, {1, 1}},          // cell edges belong to the higher cell
        {{5.9f, 0, 13.9f}, {7, 4}, {7, 4}},    // last cell
        {{-10.5f, 0, 3.5f}, {-1, -1}, {0, 0}}, {{100, 0, -100}, {55, -52}, {7, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graph.WorldToCell(c.Point), c.Cell) << c.Point.x << "," << c.Point.z;
        EXPECT_EQ(graph.ClampedCell(c.Point), c.Clamped) << c.Point.x << "," << c.Point.z;
    }
    // The height of a centre is the origin's y, and x and z lie half a cell in from the cell's
    // corner: -10 + 1 = -9 and 4 + 1 = 5.
    EXPECT_EQ(graph.CellCentre({0, 0}), Core::Vector3(-9, 3, 5));
    EXPECT_EQ(graph.CellCentre({7, 4}), Core::Vector3(5, 3, 13));
}

// Round pillars and straight walls (half-planes cut to a strip), answered as the physics would:
// does any of them overlap the circle?
struct Field {
    struct Pillar {
        float X, Z, Radius;
    };
    std::vector<Pillar> Pillars;
    std::optional<float> WallAtX; // a wall filling x < WallAtX
    // The height of the centre is ignored. Both comparisons are strict, so a circle that just
    // touches a pillar or the wall does not overlap it.
    bool operator()(Core::Vector3 c, float radius) const {
        for (const Pillar& p : Pillars) {
            const float dx = c.x - p.X;
            const float dz = c.z - p.Z;
            if (dx * dx + dz * dz < (p.Radius + radius) * (p.Radius + radius))
                return true;
        }
        // The circle's lowest x decides, as the wall fills everything below its edge. Without a
        // wall the empty optional makes this false before it is dereferenced.
        return WallAtX && c.x - radius < *WallAtX;
    }
};

// The expected cells come from asking the same obstacles once per cell, so any shortcut the scan
// takes over larger areas must end in the same answer.
TEST(GridGraphTest, ScanBlocksExactlyTheCellsWhoseCircleAnObstacleOverlaps) {
    struct Case {
        const char* Name;
        int Width, Depth;
        float CellSize, Clearance;
        Field Obstacles;
    };
    // Obstacles read as {pillars, wall}, with empty braces for none. The 0.01 pillar at (32, 16)
    // stands where four cells meet, about 0.71 from their centres, and blocks none of them: an
    // overlap found for a larger circle must not close cells by itself. The wall at 1000 covers
    // the whole 40 units of its grid.
    const std::vector<Case> cases = {
        {"open ground", 37, 21, 1.0f, 0.4f, {}},
        {"one pillar", 40, 40, 1.0f, 0.4f, {{{10.3f, 12.7f, 1.2f}}, {}}},
        {"pillars on block corners",
         50,
         34,
         1.0f,
         0.0f,
         {{{16.0f, 16.0f, 0.6f}, {32.0f, 16.0f, 0.01f}, {8.0f, 33.9f, 2.0f}}, {}}},
        {"a wall along a block edge", 33, 17, 1.0f, 0.4f, {{}, 15.55f}},
        {"everything blocked", 20, 20, 2.0f, 0.25f, {{}, 1000.0f}},
        {"one cell", 1, 1, 1.0f, 0.0f, {{{0.5f, 0.5f, 0.1f}}, {}}},
        {"a single row", 70, 1, 0.5f, 0.1f, {{{20.0f, 0.2f, 0.3f}}, {}}},
    };
    for (const Case& c : cases) {
        GridGraph graph("Ground", {0, 0, 0}, c.Width, c.Depth, c.CellSize, c.Clearance);
        int asked = 0;
        // The wrapper passes the query through unchanged and counts the calls, which is how the
        // cost of the scan is measured.
        graph.Scan([&](Core::Vector3 centre, float radius) {
            ++asked;
            return c.Obstacles(centre, radius);
        });
        // The same cells closed one at a time give the same moves out of every cell.
        GridGraph oneByOne("Ground", {0, 0, 0}, c.Width, c.Depth, c.CellSize, c.Clearance);
        int blocked = 0;
        for (int z = 0; z < c.Depth; ++z)
            for (int x = 0; x < c.Width; ++x) {
                // The scan radius is read from the graph, so the expectation follows its cell size
                // and clearance instead of repeating a formula here.
                const bool expected = !c.Obstacles(graph.CellCentre({x, z}), graph.ScanRadius());
                EXPECT_EQ(graph.IsWalkable({x, z}), expected) << c.Name << " cell " << x << "," << z;
                blocked += expected ? 0 : 1;
                oneByOne.SetWalkable({x, z}, expected);
            }
        EXPECT_EQ(graph.WalkableCount(), c.Width * c.Depth - blocked) << c.Name;
        for (int index = 0; index < graph.NodeCount(); ++index)
            EXPECT_EQ(graph.MovesAt(index), oneByOne.MovesAt(index)) << c.Name << " cell " << index;
        // Open ground is settled a block at a time, not a cell at a time.
        if (blocked == 0 && c.Width * c.Depth > 16) {
            // The 37 x 21 grid has 777 cells and 777 / 16 = 48, so the scan must need fewer than
            // 48 queries. The size condition keeps tiny grids out, where the division gives a
            // bound that even one query would miss.
            EXPECT_LT(asked, c.Width * c.Depth / 16) << c.Name;
        }
    }
}

// The hint relies on the wider graph being blocked wherever the narrower one is. Every case keeps
// to that: the wider field has at least the narrower field's pillars.
TEST(GridGraphTest, ScanAfterANarrowerGraphFindsThePlainCellsAskingLess) {
    // The narrower graph sees the pillars; the wider one the pillars and a wall (a ground graph
    // that water blocks too, after the flying one).
    struct Case {
        const char* Name;
        Field Narrower;
        Field Wider;
    };
    const std::vector<Field::Pillar> pillars = {{10.3f, 12.7f, 1.2f}, {16.0f, 16.0f, 0.6f}, {31.0f, 4.0f, 3.0f}};
    const std::vector<Case> cases = {
        {"same obstacles", {pillars, {}}, {pillars, {}}},
        {"a wall only the wider sees", {pillars, {}}, {pillars, 7.3f}},
        {"nothing for the narrower", {{}, {}}, {pillars, 20.0f}},
    };
    for (const Case& c : cases) {
        // The narrower graph must be scanned before it is passed on, as its finished walkability
        // is the hint. Its size, cell size and origin match those of the other two graphs.
        GridGraph narrower("Flying", {0, 0, 0}, 37, 29, 1.0f, 0.4f);
        narrower.Scan(c.Narrower);
        GridGraph plain("Ground", {0, 0, 0}, 37, 29, 1.0f, 0.4f);
        int plainAsked = 0;
        plain.Scan([&](Core::Vector3 centre, float radius) {
            ++plainAsked;
            return c.Wider(centre, radius);
        });
        GridGraph hinted("Ground", {0, 0, 0}, 37, 29, 1.0f, 0.4f);
        int hintedAsked = 0;
        hinted.Scan(
            [&](Core::Vector3 centre, float radius) {
                ++hintedAsked;
                return c.Wider(centre, radius);
            },
            &narrower);
        for (int index = 0; index < plain.NodeCount(); ++index) {
            EXPECT_EQ(hinted.IsWalkable(hinted.CellOf(index)), plain.IsWalkable(plain.CellOf(index)))
                << c.Name << " cell " << index;
            EXPECT_EQ(hinted.MovesAt(index), plain.MovesAt(index)) << c.Name << " cell " << index;
        }
        // A saving is demanded only when the narrower graph has blocked cells. In the third case
        // it has none, so the cells must still match but the number of queries is left open.
        if (narrower.WalkableCount() < narrower.NodeCount()) {
            EXPECT_LT(hintedAsked, plainAsked) << c.Name;
        }
    }
}

TEST(GridGraphTest, ScanAfterAGraphOfAnotherLayoutIsRefusedAndAsksAboutEverything) {
    const Field wall{{}, 2.3f};
    GridGraph narrower("Flying", {0, 0, 0}, 12, 12, 0.5f, 0.4f); // other cell size
    // With every cell of the hint blocked, a scan that used it despite the other cell size would
    // close cells the wall never reaches, and the counts below would differ.
    narrower.SetAllWalkable(false);
    GridGraph graph("Ground", {0, 0, 0}, 12, 12, 1.0f, 0.4f);
    Core::LogCapture log;
    graph.Scan(wall, &narrower);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "'Ground' cannot scan after 'Flying'"));
    GridGraph plain("Ground", {0, 0, 0}, 12, 12, 1.0f, 0.4f);
    plain.Scan(wall);
    EXPECT_EQ(graph.WalkableCount(), plain.WalkableCount());
    // Rules out that the two counts agree merely because both scans blocked everything.
    EXPECT_GT(graph.WalkableCount(), 0);
}

TEST(GridGraphTest, ClearanceKeepsNodesFartherFromObstacles) {
    // A round obstacle of radius 1 at (5, 5); a cell is blocked when it overlaps the scan circle.
    auto pillar = [](Core::Vector3 c, float radius) {
        const float dx = c.x - 5.0f;
        const float dz = c.z - 5.0f;
        return dx * dx + dz * dz < (1.0f + radius) * (1.0f + radius);
    };
    GridGraph graph("Ground", {0, 0, 0}, 10, 10, 1.0f);
    graph.Scan(pillar);
    EXPECT_FALSE(graph.IsWalkable({4, 4})); // centre 0.71 away
    EXPECT_TRUE(graph.IsWalkable({3, 4}));  // centre 1.58 away
    // The four cells meeting at (5, 5) are blocked and the other 96 of 100 stay open.
    EXPECT_EQ(graph.WalkableCount(), 96);

    // The new clearance is followed by another scan before walkability is read. Blocking a centre
    // 1.58 away from the radius 1 pillar takes a scan radius above 0.58, while keeping the one
    // 2.55 away open limits it to about 1.55.
    graph.SetClearance(1.0f);
    graph.Scan(pillar);
    EXPECT_FALSE(graph.IsWalkable({3, 4}));
    EXPECT_TRUE(graph.IsWalkable({2, 4})); // centre 2.55 away
}

TEST(GridGraphTest, ScanWithoutAQueryWarnsAndKeepsWalkability) {
    GridGraph graph("Flying entities", {0, 0, 0}, 3, 3, 1.0f);
    graph.SetWalkable({1, 1}, false);
    Core::LogCapture log;
    graph.Scan();
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "'Flying entities' has no obstacle query"));
    // Nine cells less the one closed by hand: the scan without a query has changed nothing.
    EXPECT_EQ(graph.WalkableCount(), 8);

    // The stored query serves the scan called without arguments. Its wall closes the column at x =
    // 0, leaving 9 - 3 = 6 cells, and the scan also reopens (1, 1), so a scan replaces walkability
    // set by hand.
    graph.SetObstacleQuery(Field{{}, 0.1f});
    graph.Scan();
    EXPECT_EQ(graph.WalkableCount(), 6);
    EXPECT_TRUE(graph.IsWalkable({1, 1}));
}

TEST(GridGraphTest, OutsideCellsReadBlockedAndCannotBeSet) {
    GridGraph graph("Ground", {0, 0, 0}, 3, 2, 1.0f);
    Core::LogCapture log;
    graph.SetWalkable({3, 0}, true);
    graph.SetWalkable({0, -1}, true);
    // Each refused call gives its own warning, whichever axis is out of range.
    EXPECT_EQ(log.Messages(Core::LogLevel::Warning).size(), 2u);
    for (GridCell cell : {GridCell{-1, 0}, GridCell{3, 0}, GridCell{0, 2}, GridCell{0, -1}})
        EXPECT_FALSE(graph.IsWalkable(cell));
    // A new graph starts fully walkable, so all 3 x 2 cells still count after the refused calls.
    EXPECT_EQ(graph.WalkableCount(), 6);
}

TEST(GridGraphTest, RefusesGraphsTooLargeToStore) {
    Core::LogCapture log;
    // 32768 x 32768 is 2^30 cells, which still fits in a 32-bit int, so the refusal cannot wait
    // for the product to overflow. The refused graph stays usable as an empty one: no nodes, and a
    // search that finds nothing.
    const GridGraph graph("Huge", {0, 0, 0}, 1 << 15, 1 << 15, 1.0f);
    EXPECT_EQ(graph.NodeCount(), 0);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "'Huge' of 32768 x 32768 cells is too large"));
    EXPECT_FALSE(graph.NearestNode({1, 0, 1}, true).Found);
}

TEST(GridGraphTest, MovesFollowWalkabilityWithoutCornerCutting) {
    GridGraph graph("Ground", {0, 0, 0}, 3, 3, 1.0f);
    const int centre = graph.IndexOf({1, 1});
    // The middle of a 3 x 3 grid has all eight neighbours, so all eight bits are set. A corner
    // cell keeps three, because cells outside the grid count as blocked.
    EXPECT_EQ(graph.MovesAt(centre), 0xFF);
    EXPECT_EQ(graph.MovesAt(graph.IndexOf({0, 0})), (1 << 0) | (1 << 2) | (1 << 4)); // +x, +z, +x+z

    // Blocking (2, 1) removes the move there and both diagonals passing beside it.
    graph.SetWalkable({2, 1}, false);
    // Builds the expected mask by clearing one bit per listed move; the enum value of a move is
    // its bit number.
    const auto without = [](std::initializer_list<GridMove> moves) {
        int mask = 0xFF;
        for (GridMove m : moves)
            mask &= ~(1 << static_cast<int>(m));
        return mask;
    };
    EXPECT_EQ(graph.MovesAt(centre), without({GridMove::PlusX, GridMove::PlusXPlusZ, GridMove::PlusXMinusZ}));
    // A blocked cell has no moves out, although its neighbours are open.
    EXPECT_EQ(graph.MovesAt(graph.IndexOf({2, 1})), 0);
    // Reopening must restore the neighbours' bits too, not just the cell's own.
    graph.SetWalkable({2, 1}, true);
    EXPECT_EQ(graph.MovesAt(centre), 0xFF);
}

TEST(GridGraphTest, NearestNodeFindsTheClosestWalkableCentre) {
    struct Case {
        const char* Name;
        std::vector<GridCell> Walkable; // all other cells of the 11 x 11 grid are blocked
        Core::Vector3 Point;
        std::optional<GridCell> Expected;
        float MaxDistance = std::numeric_limits<float>::infinity();
    };
    // Ties are settled by z first and then x: with four centres at distance 1, (5, 4) wins over
    // (4, 5) although the latter has the smaller x. The reach is inclusive: the centre of (8, 5)
    // is exactly 3 away, so it is missed at 2.5 and found at 3.0.
    const std::vector<Case> cases = {
        {"own cell when walkable", {{5, 5}, {6, 5}}, {5.5f, 0, 5.5f}, GridCell{5, 5}},
        // The ring-1 cell is 1.72 away, the ring-2 cell only 1.60: rings alone would be wrong.
        {"farther ring but nearer centre", {{4, 6}, {7, 5}}, {5.9f, 0, 5.5f}, GridCell{7, 5}},
        {"equal distance goes to smaller x", {{6, 5}, {4, 5}}, {5.5f, 0, 5.5f}, GridCell{4, 5}},
        {"equal distance goes to smaller z", {{5, 6}, {6, 5}, {4, 5}, {5, 4}}, {5.5f, 0, 5.5f}, GridCell{5, 4}},
        {"point outside the grid", {{0, 3}, {2, 0}}, {-20, 0, 3.2f}, GridCell{0, 3}},
        {"far corner", {{10, 10}}, {0, 0, 0}, GridCell{10, 10}},
        {"out of reach", {{8, 5}}, {5.5f, 0, 5.5f}, std::nullopt, 2.5f},
        {"just in reach", {{8, 5}}, {5.5f, 0, 5.5f}, GridCell{8, 5}, 3.0f},
        {"nothing walkable", {}, {5, 0, 5}, std::nullopt},
    };
    for (const Case& c : cases) {
        GridGraph graph("Ground", {0, 0, 0}, 11, 11, 1.0f);
        graph.SetAllWalkable(false);
        for (GridCell cell : c.Walkable)
            graph.SetWalkable(cell, true);
        const GraphNode node = graph.NearestNode(c.Point, true, c.MaxDistance);
        // Stops the test on a mismatch, so the expected cell is known to hold a value where it is
        // dereferenced below.
        ASSERT_EQ(node.Found, c.Expected.has_value()) << c.Name;
        if (!node.Found)
            continue;
        EXPECT_EQ(node.Cell, *c.Expected) << c.Name;
        EXPECT_EQ(node.Position, graph.CellCentre(*c.Expected)) << c.Name;
        EXPECT_TRUE(node.Walkable) << c.Name;
    }
}

TEST(GridGraphTest, NearestNodeOfAnyWalkabilityIsTheContainingCell) {
    GridGraph graph("Ground", {0, 2, 0}, 4, 4, 1.0f);
    graph.SetWalkable({1, 2}, false);
    // Passing false accepts blocked nodes as well, so the result is the cell holding the point and
    // its flag reports the blockage. The position is the cell's centre at the origin's height, not
    // the queried point.
    const GraphNode blocked = graph.NearestNode({1.2f, 0, 2.7f}, false);
    EXPECT_TRUE(blocked.Found);
    EXPECT_EQ(blocked.Cell, (GridCell{1, 2}));
    EXPECT_FALSE(blocked.Walkable);
    EXPECT_EQ(blocked.Position, Core::Vector3(1.5f, 2, 2.5f));

    // A point outside is clamped per axis: x = 9 becomes column 3 and z = -3 becomes row 0.
    const GraphNode outside = graph.NearestNode({9, 0, -3}, false);
    EXPECT_EQ(outside.Cell, (GridCell{3, 0}));
    EXPECT_TRUE(outside.Walkable);

    // A width of zero leaves no cell to clamp to, so nothing is found even when blocked nodes
    // would do.
    EXPECT_FALSE(GridGraph("Empty", {0, 0, 0}, 0, 5, 1.0f).NearestNode({0, 0, 0}, false).Found);
}

} // namespace
} // namespace Navigation
