#include "platform/navigation/AStar.h"

#include "platform/navigation/BehindMoves.h"
#include "platform/navigation/LandmarkTable.h"
#include "platform/navigation/RowOfIndex.h"
#include "platform/navigation/SnappedSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace Navigation {
namespace {

bool IsDiagonal(int move) { return move >= static_cast<int>(GridMove::PlusXPlusZ); }

} // namespace

Path AStar::FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end) {
    return FindSnappedPath(*this, graph, start, end);
}

void AStar::FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end, Path& path) {
    FindSnappedPath(*this, graph, start, end, path);
}

void AStar::AppendWaypoints(const GridGraph& graph, std::vector<Core::Vector3>& waypoints) const {
    if (!_lastFound || &graph != _lastGraph)
        return;
    const std::size_t first = waypoints.size();
    waypoints.resize(first + static_cast<std::size_t>(_lastNodeCount));
    // The cell steps back with the index, which spares a division per waypoint.
    GridCell cell = graph.CellOf(_lastGoal);
    int index = _lastGoal;
    for (std::size_t slot = waypoints.size(); slot-- > first;) {
        waypoints[slot] = graph.CellCentre(cell);
        const int move = ParentMoveOf(index);
        index -= graph.MoveOffset(move);
        cell = {cell.X - GridMoveDx[move], cell.Z - GridMoveDz[move]};
    }
}

void AStar::Prepare(const GridGraph& graph) {
    // Both kinds of records at once: a first landmark search in the middle of play would
    // otherwise pay for a whole graph's worth of memory.
    const auto count = static_cast<std::size_t>(graph.NodeCount());
    if (_straightNodes.size() < count) {
        _straightNodes.resize(count);
        _landmarkNodes.resize(count);
    }
    Restart();
    _lastExpansions = 0;
    _lastCost = 0.0;
    _lastNodeCount = 0;
}

void AStar::Restart() {
    _stamp += 1u << StampBits;
    if (_stamp >> StampBits == GenerationLimit - 1) {
        // After 268 million searches the generations run out; only then is the memory cleared.
        for (StraightRecord& node : _straightNodes)
            node.Stamp = 0;
        for (LandmarkRecord& node : _landmarkNodes)
            node.Stamp = 0;
        _stamp = 1u << StampBits;
    }
    _open.Clear();
}

// Expansions the straight-line estimate gets before the landmarks take over: on open ground a
// search expands one node per cell of the longer axis, and a few obstacles add a few dozen.
std::uint64_t AStar::StraightBudget(const Query& query) {
    return BudgetFactor * static_cast<std::uint64_t>(query.Cells()) + BudgetSlack;
}

template <bool WithLandmarks>
AStar::Outcome AStar::Run(const GridGraph& graph, const LandmarkTable* landmarks, const Query& query,
                          std::uint64_t budget) {
    const int width = graph.Width();
    const RowOfIndex rowOf(width);
    const GridCell goal = query.To;
    const StepUnits units = StepUnits::For(graph.NodeCount());
    std::int32_t goalDistances[LandmarkTable::Count] = {};
    if constexpr (WithLandmarks)
        std::copy_n(landmarks->DistancesOf(query.Goal), LandmarkTable::Count, goalDistances);
    // The larger of the straight-line and the landmark bound; both are consistent, so is it.
    const auto estimate = [&](std::uint32_t node, int x, int z) {
        const std::uint32_t h = units.Octile(goal.X - x, goal.Z - z);
        if constexpr (!WithLandmarks)
            return h;
        return std::max(h, LandmarkTable::BoundBetween(landmarks->DistancesOf(static_cast<int>(node)), goalDistances));
    };
    int offset[GridMoveCount];
    std::uint32_t stepCost[GridMoveCount];
    for (int m = 0; m < GridMoveCount; ++m) {
        offset[m] = graph.MoveOffset(m);
        stepCost[m] = IsDiagonal(m) ? units.Diagonal : units.Straight;
    }

    RecordOf<WithLandmarks>* nodes = Records<WithLandmarks>().data();
    // A local copy: the loop's stores could otherwise change the member for all the compiler knows.
    const std::uint32_t stamp = _stamp;
    _lastWithLandmarks = WithLandmarks;
    const auto start = static_cast<std::uint32_t>(query.Start);
    const std::uint32_t startH = estimate(start, query.From.X, query.From.Z);
    nodes[start].G = 0;
    nodes[start].Stamp = stamp;
    _open.Push({startH, 0, start});

    Outcome outcome = Outcome::Unreachable;
    std::uint64_t expansions = 0;
    while (!_open.Empty()) {
        const SearchQueue::Entry top = _open.Pop();
        auto& node = nodes[top.Node];
        // Left behind when the node was reached more cheaply, or already expanded.
        if (node.Closed() || top.Cost != node.G)
            continue;
        const std::uint32_t current = top.Node;
        if (current == static_cast<std::uint32_t>(query.Goal)) {
            outcome = Outcome::Found;
            break;
        }
        if (expansions == budget) {
            outcome = Outcome::OverBudget;
            break;
        }
        ++expansions;
        node.Stamp |= ClosedBit;
        const std::uint32_t g = node.G;
        const int z = rowOf(current);
        const int x = static_cast<int>(current) - z * width;
        unsigned moves = graph.MovesAt(static_cast<int>(current));
        if (current != start) {
            const int parentMove = node.ParentMove();
            moves &= ~Behind.Skip[parentMove][graph.MovesAt(static_cast<int>(current) - offset[parentMove])];
        }
        for (; moves != 0; moves &= moves - 1) {
            const int m = std::countr_zero(moves);
            const auto next = static_cast<std::uint32_t>(static_cast<int>(current) + offset[m]);
            auto& neighbour = nodes[next];
            const std::uint32_t nextG = g + stepCost[m];
            const bool fresh = (neighbour.Stamp & ~(ClosedBit | MoveBits)) != stamp;
            if (!fresh && (neighbour.Closed() || nextG >= neighbour.G))
                continue;
            std::uint32_t h = 0;
            if constexpr (WithLandmarks) {
                if (fresh)
                    neighbour.H = estimate(next, x + GridMoveDx[m], z + GridMoveDz[m]);
                h = neighbour.H;
            } else {
                h = estimate(next, x + GridMoveDx[m], z + GridMoveDz[m]);
            }
            neighbour.G = nextG;
            neighbour.Stamp = stamp | static_cast<std::uint32_t>(m);
            _open.Push({nextG + h, nextG, next});
        }
    }
    _lastExpansions += expansions;
    return outcome;
}

bool AStar::Search(const GridGraph& graph, int startIndex, int goalIndex) {
    Prepare(graph);
    _lastGraph = &graph;
    _lastStart = startIndex;
    _lastGoal = goalIndex;
    _lastFound = false;
    const auto inGraph = [&graph](int index) { return index >= 0 && index < graph.NodeCount(); };
    if (!inGraph(startIndex) || !inGraph(goalIndex))
        return false;
    const Query query{startIndex, goalIndex, graph.CellOf(startIndex), graph.CellOf(goalIndex)};
    if (!_useLandmarks) {
        _lastFound = graph.IsWalkable(query.From) && graph.IsWalkable(query.To) &&
                     Run<false>(graph, nullptr, query, NoBudget) == Outcome::Found;
        if (_lastFound)
            MeasureLastPath(graph);
        return _lastFound;
    }
    // Blocked nodes have no region and different regions never meet; the labels say both
    // before any node is expanded.
    const LandmarkTable& landmarks = graph.Landmarks();
    const std::uint32_t region = landmarks.RegionOf(startIndex);
    if (region == LandmarkTable::NoRegion || landmarks.RegionOf(goalIndex) != region)
        return false;
    // Most queries cross open ground, where the straight-line estimate is all but exact and
    // the landmark table's memory reads would only cost. A long query asks the table at once
    // whether it sees a detour; any other search that runs well past the straight line's length
    // has met one, and starts again with what the table knows.
    if (landmarks.HasDistances() && DetourAtStart(landmarks, query)) {
        _lastFound = Run<true>(graph, &landmarks, query, NoBudget) == Outcome::Found;
        if (_lastFound)
            MeasureLastPath(graph);
        return _lastFound;
    }
    const std::uint64_t budget = landmarks.HasDistances() ? StraightBudget(query) : NoBudget;
    Outcome outcome = Run<false>(graph, &landmarks, query, budget);
    if (outcome == Outcome::OverBudget) {
        Restart();
        outcome = Run<true>(graph, &landmarks, query, NoBudget);
    }
    _lastFound = outcome == Outcome::Found;
    if (_lastFound)
        MeasureLastPath(graph);
    return _lastFound;
}

// The length in cells comes from the step counts, free of the units' rounding.
void AStar::MeasureLastPath(const GridGraph& graph) {
    int straight = 0;
    int diagonal = 0;
    for (int index = _lastGoal; index != _lastStart;) {
        const int move = ParentMoveOf(index);
        ++(IsDiagonal(move) ? diagonal : straight);
        index -= graph.MoveOffset(move);
    }
    _lastNodeCount = straight + diagonal + 1;
    _lastCost = straight + diagonal * 1.4142135623730951;
}

bool AStar::DetourAtStart(const LandmarkTable& landmarks, const Query& query) {
    // Short queries are left to the budget: the question costs two cache misses, about what a
    // short search costs in all.
    if (query.Cells() < LongQueryCells)
        return false;
    return landmarks.LowerBound(query.Start, query.Goal) >
           landmarks.Units().Octile(query.To.X - query.From.X, query.To.Z - query.From.Z);
}

void AStar::AppendCells(const GridGraph& graph, std::vector<int>& cells) const {
    // Parent links are only meaningful for the graph and search that wrote them.
    if (!_lastFound || &graph != _lastGraph)
        return;
    const std::size_t first = cells.size();
    cells.resize(first + static_cast<std::size_t>(_lastNodeCount));
    int index = _lastGoal;
    for (std::size_t slot = cells.size(); slot-- > first;) {
        cells[slot] = index;
        index -= graph.MoveOffset(ParentMoveOf(index));
    }
}

} // namespace Navigation
