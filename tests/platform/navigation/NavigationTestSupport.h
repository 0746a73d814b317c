#pragma once

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/Path.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace NavigationTest {

using Navigation::GridCell;
using Navigation::GridGraph;

// A graph drawn as text: row i is z = i, column j is x = j; '#' is blocked, anything else
// walkable; 'S' and 'G' mark a start and a goal cell (without a 'G' the goal is the start).
struct DrawnGrid {
    GridGraph Graph;
    GridCell Start;
    GridCell Goal;
};

inline DrawnGrid Draw(const std::vector<std::string>& rows, float cellSize = 1.0f,
                      Core::Vector3 origin = Core::Vector3::Zero(), std::string name = "Ground") {
    const int depth = static_cast<int>(rows.size());
    const int width = depth == 0 ? 0 : static_cast<int>(rows[0].size());
    DrawnGrid grid{GridGraph(std::move(name), origin, width, depth, cellSize), {}, {}};
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
            if (c == '#')
                grid.Graph.SetWalkable({x, z}, false);
            if (c == 'S')
                grid.Start = {x, z};
            if (c == 'G')
                grid.Goal = {x, z};
        }
    }
    bool hasGoal = false;
    for (const std::string& row : rows)
        hasGoal = hasGoal || row.find('G') != std::string::npos;
    if (!hasGoal)
        grid.Goal = grid.Start;
    return grid;
}

// Checks a path on its own terms, without trusting the search: every waypoint is a walkable
// node of the graph, every step goes to one of the eight neighbours, and a diagonal step has
// both cells beside it open.
inline void ExpectValidSteps(const GridGraph& graph, const Navigation::Path& path) {
    std::vector<GridCell> cells;
    for (const Core::Vector3& p : path.Waypoints) {
        const GridCell cell = graph.WorldToCell(p);
        ASSERT_TRUE(graph.IsWalkable(cell)) << "waypoint on blocked cell " << cell.X << "," << cell.Z;
        ASSERT_EQ(graph.CellCentre(cell), p) << "waypoint off the node of " << cell.X << "," << cell.Z;
        cells.push_back(cell);
    }
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const int dx = cells[i].X - cells[i - 1].X;
        const int dz = cells[i].Z - cells[i - 1].Z;
        ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dz) <= 1 && (dx != 0 || dz != 0)) << "jump at step " << i;
        if (dx != 0 && dz != 0) {
            EXPECT_TRUE(graph.IsWalkable({cells[i - 1].X + dx, cells[i - 1].Z}) &&
                        graph.IsWalkable({cells[i - 1].X, cells[i - 1].Z + dz}))
                << "corner cut at step " << i;
        }
    }
}

inline constexpr double Sqrt2 = 1.4142135623730951;

// Plain Dijkstra over the same move rules, written without the searches' tricks, as the
// reference for shortest distances from one node: straight steps cost straight, diagonal ones
// diagonal; nodes it cannot reach keep unreached.
template <class Cost>
std::vector<Cost> ReferenceDistances(const GridGraph& graph, int from, Cost straight, Cost diagonal, Cost unreached) {
    std::vector<Cost> dist(static_cast<std::size_t>(graph.NodeCount()), unreached);
    using Item = std::pair<Cost, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<std::size_t>(from)] = Cost{0};
    open.push({Cost{0}, from});
    while (!open.empty()) {
        const auto [d, index] = open.top();
        open.pop();
        if (d > dist[static_cast<std::size_t>(index)])
            continue;
        const GridCell c = graph.CellOf(index);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const GridCell n{c.X + dx, c.Z + dz};
                if ((dx == 0 && dz == 0) || !graph.IsWalkable(n))
                    continue;
                if (dx != 0 && dz != 0 && (!graph.IsWalkable({c.X + dx, c.Z}) || !graph.IsWalkable({c.X, c.Z + dz})))
                    continue;
                const Cost nd = d + (dx != 0 && dz != 0 ? diagonal : straight);
                auto& slot = dist[static_cast<std::size_t>(graph.IndexOf(n))];
                if (nd < slot) {
                    slot = nd;
                    open.push({nd, graph.IndexOf(n)});
                }
            }
        }
    }
    return dist;
}

// The shortest length between two cells, in cells; infinity when there is no path.
inline double ReferenceLength(const GridGraph& graph, GridCell from, GridCell to) {
    return ReferenceDistances(graph, graph.IndexOf(from), 1.0, Sqrt2,
                              std::numeric_limits<double>::infinity())[static_cast<std::size_t>(graph.IndexOf(to))];
}

} // namespace NavigationTest
