#pragma once

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/SearchQueue.h"

#include <cstdint>
#include <vector>

namespace Navigation {

class JumpTable;
class LandmarkTable;

// Shortest paths over the same moves and costs as AStar (8-connected, no corner cutting,
// diagonal steps sqrt(2) cell sizes, whole StepUnits), found by a jump-point search: of the many
// equally short paths across open ground it follows only those that take their diagonal steps
// as early as they can, so it stops only where walls make a path turn (the graph's JumpTable
// says where, in each direction from each node) and skips the cells between.
//
// A node reached diagonally is not put on the open list: the walk along the diagonal offers
// the straight jump points it meets at once, with the node it started from as their parent (a
// path between two nodes of the open list takes its diagonal steps first, so the corner is
// known). The estimate is the larger of the octile distance and the graph's landmark bound
// (LandmarkTable), read once for each node offered; both are consistent, so a node is expanded
// at most once and paths are shortest. Ties on the total go to the deepest node; which of
// several shortest paths comes out depends only on the graph and the query. The moves towards
// the goal are walked first, and once the goal has been offered, nothing whose octile total
// reaches that cost is offered or walked further: a short query on open ground offers little
// besides the goal.
//
// Node records are reused across queries by a generation stamp, as in AStar. The graph's
// tables (GridGraph::Jumps, GridGraph::Landmarks) are built by GridGraph::Prepare, which the
// scene's scan calls, or else by the first search after a change of the graph.
class JumpPointSearch {
public:
    // Snaps start and end to their nearest walkable nodes and searches between them. The
    // waypoints run from the start's node to the end's node, one per cell (see Path).
    Path FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end);
    // The same into a path that is new or Reset, reusing its room.
    void FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end, Path& path);

    // Searches between two cells given as node indices (GridGraph::IndexOf). True when the goal
    // was reached; then LastCost() and the Append functions describe the path until the next
    // search. An index outside the graph or on a blocked cell finds nothing.
    bool Search(const GridGraph& graph, int startIndex, int goalIndex);

    // Length of the last path found, in cells.
    double LastCost() const { return _lastCost; }
    // Jump points expanded by the last search.
    std::uint64_t LastExpansions() const { return _lastExpansions; }
    // Node indices of every cell of the last path, start first, appended to cells.
    void AppendCells(const GridGraph& graph, std::vector<int>& cells) const;
    // The centres of the last path's cells, start first, appended to waypoints.
    void AppendWaypoints(const GridGraph& graph, std::vector<Core::Vector3>& waypoints) const;

private:
    struct alignas(16) Record {
        std::uint32_t G = 0; // cost from the start, in step units
        // The search that wrote the record (above StampBits), whether the node was expanded
        // (ClosedBit) and the GridMove of the last step into it (the low three bits).
        std::uint32_t Stamp = 0;
        std::uint32_t Parent = 0; // the jump point it was offered from
        std::uint32_t H = 0;      // the estimate, kept as it costs a landmark row

        int Move() const { return static_cast<int>(Stamp & MoveBits); }
        bool Closed() const { return (Stamp & ClosedBit) != 0; }
    };
    static constexpr int StampBits = 4;
    static constexpr std::uint32_t MoveBits = 7;
    static constexpr std::uint32_t ClosedBit = 8;
    static constexpr std::uint32_t GenerationLimit = 1u << (32 - StampBits);

    template <bool WithLandmarks> class Expander;

    void Prepare(const GridGraph& graph);
    template <bool WithLandmarks>
    bool Run(const GridGraph& graph, const JumpTable& jumps, const LandmarkTable& landmarks, int start, int goal);
    // Collects the last path's jump points, goal first, and measures the path.
    void MeasureLastPath(const GridGraph& graph);
    // Walks the legs between the last path's jump points, start first.
    template <class Visit> void ForEachLeg(const GridGraph& graph, Visit&& visit) const;

    std::vector<Record> _nodes;
    SearchQueue _open;
    std::uint32_t _stamp = 0;
    const GridGraph* _lastGraph = nullptr;
    bool _lastFound = false;
    // The last path's jump points, goal first.
    std::vector<int> _lastJumpPoints;
    int _lastNodeCount = 0;
    double _lastCost = 0.0;
    std::uint64_t _lastExpansions = 0;
};

} // namespace Navigation
