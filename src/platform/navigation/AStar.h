#pragma once

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/SearchQueue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace Navigation {

class LandmarkTable;

// A* over the 8-connected cells of a grid graph: straight steps cost one cell size, diagonal
// steps sqrt(2) cell sizes, and a diagonal step needs both cells it passes between to be
// walkable (no corner cutting). The estimate is the octile distance, raised to the graph's
// landmark bound (LandmarkTable) when that bound sees a detour at the start of a long query,
// or when a search expands more than twice the cells of the straight line (plus a few) and so
// has met one; it then starts again. Both are consistent lower bounds, so paths are shortest
// and no node is expanded twice within a search. Costs are summed in whole units (StepUnits)
// whose ratio matches sqrt(2) to 1e-8 on graphs of up to about 260,000 nodes (and more coarsely
// on larger ones), so a chosen path is never measurably longer
// than the shortest one; LastCost and Path::Length measure it exactly.
//
// One solver is reused for many queries: its per-node records carry the number of the search
// that wrote them, so a new search starts by bumping that number instead of clearing memory.
// Memory grows to the largest graph searched and is then kept; a query allocates only the
// waypoints it returns (the first query after a graph change also builds the graph's landmark
// table). The open list is a SearchQueue: with integer costs and a consistent estimate the
// totals never decrease, and on good estimates most entries skip its heap. Ties on the estimated
// total go to the node with the larger cost so far (the one nearer the goal); the rest of the
// order depends only on the graph and the query, so the same query always gives the same path
// (the landmark table is a function of the graph).
class AStar {
public:
    // Plain A* takes the straight-line estimate only and reads no table: the baseline that
    // other searches are measured against.
    enum class Estimate { Landmarks, StraightLine };

    explicit AStar(Estimate estimate = Estimate::Landmarks) : _useLandmarks(estimate == Estimate::Landmarks) {}

    // Snaps start and end to their nearest walkable nodes and searches between them. The
    // waypoints run from the start's node to the end's node (see Path).
    Path FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end);
    // The same into an emptied path (Path::Reset), reusing its waypoints' room.
    void FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end, Path& path);

    // Searches between two cells given as node indices (GridGraph::IndexOf). True when the goal
    // was reached; then LastCost() and AppendCells() describe the path until the next search.
    // An index outside the graph or on a blocked cell finds nothing.
    bool Search(const GridGraph& graph, int startIndex, int goalIndex);

    // Length of the last path found, in cells (multiply by the cell size for world units).
    double LastCost() const { return _lastCost; }
    // Cells expanded by the last search.
    std::uint64_t LastExpansions() const { return _lastExpansions; }
    // Node indices of the last path found, start first, appended to cells.
    void AppendCells(const GridGraph& graph, std::vector<int>& cells) const;
    // The centres of the last path's cells, start first, appended to waypoints.
    void AppendWaypoints(const GridGraph& graph, std::vector<Core::Vector3>& waypoints) const;

private:
    // Per-node search state. A straight-line search keeps 8 bytes a node, so eight share a
    // cache line: it reads the rows on both sides of its path, and the records' density decides
    // how many lines that takes; its estimate is worked out again in the rare case that a node
    // is reached more cheaply. A landmark search reaches nodes again often and its estimate
    // costs a row of the table, so it keeps the estimate too, in 16 bytes a node.
    struct StraightRecord {
        std::uint32_t G = 0; // cost from the start, in step units
        // The search that wrote the record (the generation, above StampBits), whether the node
        // was expanded (ClosedBit) and the GridMove that reached it (the low three bits).
        std::uint32_t Stamp = 0;

        int ParentMove() const { return static_cast<int>(Stamp & MoveBits); }
        bool Closed() const { return (Stamp & ClosedBit) != 0; }
    };
    struct alignas(16) LandmarkRecord : StraightRecord {
        std::uint32_t H = 0;
    };
    template <bool WithLandmarks> using RecordOf = std::conditional_t<WithLandmarks, LandmarkRecord, StraightRecord>;
    static constexpr int StampBits = 4;
    static constexpr std::uint32_t MoveBits = 7;
    static constexpr std::uint32_t ClosedBit = 8;
    static constexpr std::uint32_t GenerationLimit = 1u << (32 - StampBits);

    enum class Outcome { Found, Unreachable, OverBudget };
    static constexpr std::uint64_t NoBudget = ~std::uint64_t{0};
    static constexpr std::uint64_t BudgetFactor = 2;
    static constexpr std::uint64_t BudgetSlack = 32;
    // Queries this many cells long or longer ask the landmark table before searching.
    static constexpr int LongQueryCells = 16;

    void Prepare(const GridGraph& graph);
    // Forgets the nodes of the search so far (a new generation) and empties the open list.
    void Restart();
    // One search's ends, as indices and cells.
    struct Query {
        int Start;
        int Goal;
        GridCell From;
        GridCell To;
        // Cells along the longer axis between the ends.
        int Cells() const { return std::max(std::abs(To.X - From.X), std::abs(To.Z - From.Z)); }
    };
    static std::uint64_t StraightBudget(const Query& query);
    static bool DetourAtStart(const LandmarkTable& landmarks, const Query& query);
    // Walks the path the last search found, from the goal back to the start: its node count
    // and exact length.
    void MeasureLastPath(const GridGraph& graph);
    // Searches until the goal is expanded, the open list runs dry, or budget nodes were expanded;
    // adds its expansions to _lastExpansions.
    template <bool WithLandmarks>
    Outcome Run(const GridGraph& graph, const LandmarkTable* landmarks, const Query& query, std::uint64_t budget);
    template <bool WithLandmarks> std::vector<RecordOf<WithLandmarks>>& Records() {
        if constexpr (WithLandmarks)
            return _landmarkNodes;
        else
            return _straightNodes;
    }
    // The move that reached a node of the last search's path.
    int ParentMoveOf(int index) const {
        const auto i = static_cast<std::size_t>(index);
        return _lastWithLandmarks ? _landmarkNodes[i].ParentMove() : _straightNodes[i].ParentMove();
    }

    // Grown together to the largest graph searched.
    std::vector<StraightRecord> _straightNodes;
    std::vector<LandmarkRecord> _landmarkNodes;
    SearchQueue _open;
    bool _useLandmarks;
    // The current generation, shifted into place in a stamp.
    std::uint32_t _stamp = 0;
    const GridGraph* _lastGraph = nullptr;
    int _lastStart = -1;
    int _lastGoal = -1;
    bool _lastFound = false;
    bool _lastWithLandmarks = false;
    int _lastNodeCount = 0;
    double _lastCost = 0.0;
    std::uint64_t _lastExpansions = 0;
};

} // namespace Navigation
