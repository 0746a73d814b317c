#include "platform/navigation/AStar.h"

#include "platform/navigation/LandmarkTable.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace Navigation {
namespace {

bool IsDiagonal(int move) { return move >= static_cast<int>(GridMove::PlusXPlusZ); }

// One word orders the open list: smaller total first, then larger cost so far (nearer the goal).
std::uint64_t MakeKey(std::uint32_t f, std::uint32_t g) {
    return (static_cast<std::uint64_t>(f) << 32) | (0xFFFFFFFFu - g);
}

} // namespace

Path AStar::FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end) {
    Path path;
    path.GraphName = graph.Name();
    const GraphNode from = graph.NearestNode(start, true);
    if (!from.Found) {
        path.Fail("no walkable node near start");
        return path;
    }
    const GraphNode to = graph.NearestNode(end, true);
    if (!to.Found) {
        path.Fail("no walkable node near end");
        return path;
    }
    const bool found = Search(graph, graph.IndexOf(from.Cell), graph.IndexOf(to.Cell));
    path.Expansions = _lastExpansions;
    if (!found) {
        path.Fail("goal unreachable from start");
        return path;
    }
    path.Waypoints.resize(static_cast<std::size_t>(PathNodeCount(graph)));
    int index = graph.IndexOf(to.Cell);
    for (auto slot = path.Waypoints.rbegin(); slot != path.Waypoints.rend(); ++slot) {
        *slot = graph.CellCentre(graph.CellOf(index));
        index -= graph.MoveOffset(_nodes[static_cast<std::size_t>(index)].ParentMove);
    }
    return path;
}

void AStar::Prepare(const GridGraph& graph) {
    const auto count = static_cast<std::size_t>(graph.NodeCount());
    if (_nodes.size() < count)
        _nodes.resize(count);
    if (++_generation == 0) {
        // After four billion searches the counter wraps; only then is the memory cleared.
        for (NodeRecord& node : _nodes)
            node.Generation = 0;
        _generation = 1;
    }
    _heap.clear();
    _lastExpansions = 0;
    _lastCost = 0.0;
}

// The table's bound only pays for its memory reads when it sees a detour the straight line
// misses; nodes of different regions never meet, and their bounds mean nothing to each other.
bool AStar::UseLandmarks(const GridGraph& graph, const LandmarkTable& landmarks, int startIndex, int goalIndex) {
    if (!landmarks.HasDistances() || landmarks.RegionOf(startIndex) != landmarks.RegionOf(goalIndex))
        return false;
    const GridCell from = graph.CellOf(startIndex);
    const GridCell to = graph.CellOf(goalIndex);
    return landmarks.LowerBound(startIndex, goalIndex) > landmarks.Units().Octile(to.X - from.X, to.Z - from.Z);
}

template <bool WithLandmarks>
bool AStar::Run(const GridGraph& graph, const LandmarkTable& landmarks, int startIndex, int goalIndex) {
    const int width = graph.Width();
    const GridCell goal = graph.CellOf(goalIndex);
    const StepUnits units = landmarks.Units();
    std::uint32_t goalDistances[LandmarkTable::Count] = {};
    if constexpr (WithLandmarks)
        std::copy_n(landmarks.DistancesOf(goalIndex), LandmarkTable::Count, goalDistances);
    // The larger of the straight-line and the landmark bound; both are consistent, so is it.
    const auto estimate = [&](std::uint32_t node, int x, int z) {
        std::uint32_t h = units.Octile(goal.X - x, goal.Z - z);
        if constexpr (WithLandmarks) {
            const std::uint32_t* d = landmarks.DistancesOf(static_cast<int>(node));
            for (int k = 0; k < LandmarkTable::Count; ++k)
                h = std::max(h, d[k] > goalDistances[k] ? d[k] - goalDistances[k] : goalDistances[k] - d[k]);
        }
        return h;
    };
    int offset[GridMoveCount];
    std::uint32_t stepCost[GridMoveCount];
    for (int m = 0; m < GridMoveCount; ++m) {
        offset[m] = graph.MoveOffset(m);
        stepCost[m] = IsDiagonal(m) ? units.Diagonal : units.Straight;
    }

    NodeRecord* nodes = _nodes.data();
    const auto start = static_cast<std::uint32_t>(startIndex);
    nodes[start] = {0, _generation, 0, 0};
    const GridCell from = graph.CellOf(startIndex);
    Push(start, MakeKey(estimate(start, from.X, from.Z), 0));

    bool found = false;
    std::uint64_t expansions = 0;
    while (!_heap.empty()) {
        const std::uint32_t current = PopMin();
        if (current == static_cast<std::uint32_t>(goalIndex)) {
            found = true;
            break;
        }
        ++expansions;
        NodeRecord& node = nodes[current];
        node.HeapSlot = Closed;
        const std::uint32_t g = node.G;
        const int x = static_cast<int>(current) % width;
        const int z = static_cast<int>(current) / width;
        for (unsigned moves = graph.MovesAt(static_cast<int>(current)); moves != 0; moves &= moves - 1) {
            const int m = std::countr_zero(moves);
            const auto next = static_cast<std::uint32_t>(static_cast<int>(current) + offset[m]);
            NodeRecord& neighbour = nodes[next];
            const std::uint32_t nextG = g + stepCost[m];
            if (neighbour.Generation != _generation) {
                neighbour = {nextG, _generation, 0, static_cast<std::uint8_t>(m)};
                Push(next, MakeKey(nextG + estimate(next, x + GridMoveDx[m], z + GridMoveDz[m]), nextG));
            } else if (neighbour.HeapSlot != Closed && nextG < neighbour.G) {
                // The estimate is the open entry's total less its old cost; no need to redo it.
                const std::uint32_t h = static_cast<std::uint32_t>(_heap[neighbour.HeapSlot].Key >> 32) - neighbour.G;
                neighbour.G = nextG;
                neighbour.ParentMove = static_cast<std::uint8_t>(m);
                DecreaseKey(neighbour.HeapSlot, MakeKey(nextG + h, nextG));
            }
        }
    }
    _lastExpansions = expansions;
    return found;
}

bool AStar::Search(const GridGraph& graph, int startIndex, int goalIndex) {
    Prepare(graph);
    _lastGraph = &graph;
    _lastStart = startIndex;
    _lastGoal = goalIndex;
    _lastFound = false;
    const auto valid = [&graph](int index) {
        return index >= 0 && index < graph.NodeCount() && graph.IsWalkable(graph.CellOf(index));
    };
    if (!valid(startIndex) || !valid(goalIndex))
        return false;
    const LandmarkTable& landmarks = graph.Landmarks();
    _lastFound = UseLandmarks(graph, landmarks, startIndex, goalIndex)
                     ? Run<true>(graph, landmarks, startIndex, goalIndex)
                     : Run<false>(graph, landmarks, startIndex, goalIndex);
    if (!_lastFound)
        return false;

    // The length in cells comes from the step counts, free of the units' rounding.
    int straight = 0;
    int diagonal = 0;
    for (int index = goalIndex; index != startIndex;) {
        const int move = _nodes[static_cast<std::size_t>(index)].ParentMove;
        ++(IsDiagonal(move) ? diagonal : straight);
        index -= graph.MoveOffset(move);
    }
    _lastCost = straight + diagonal * 1.4142135623730951;
    return true;
}

int AStar::PathNodeCount(const GridGraph& graph) const {
    int count = 1;
    for (int index = _lastGoal; index != _lastStart; ++count)
        index -= graph.MoveOffset(_nodes[static_cast<std::size_t>(index)].ParentMove);
    return count;
}

void AStar::AppendCells(const GridGraph& graph, std::vector<int>& cells) const {
    // Parent links are only meaningful for the graph and search that wrote them.
    if (!_lastFound || &graph != _lastGraph)
        return;
    const std::size_t first = cells.size();
    cells.resize(first + static_cast<std::size_t>(PathNodeCount(graph)));
    int index = _lastGoal;
    for (std::size_t slot = cells.size(); slot-- > first;) {
        cells[slot] = index;
        index -= graph.MoveOffset(_nodes[static_cast<std::size_t>(index)].ParentMove);
    }
}

void AStar::Push(std::uint32_t node, std::uint64_t key) {
    _heap.push_back({key, node});
    SiftUp(static_cast<std::uint32_t>(_heap.size() - 1), {key, node});
}

void AStar::DecreaseKey(std::uint32_t slot, std::uint64_t key) { SiftUp(slot, {key, _heap[slot].Node}); }

// A four-way heap: half the depth of a binary one, and the four children of a slot sit next to
// each other, so a sift-down step reads one or two cache lines and picks the smallest without
// branching.
constexpr std::uint32_t HeapArity = 4;

// Moves the entry from the slot towards the root until its parent orders before it.
void AStar::SiftUp(std::uint32_t slot, HeapEntry entry) {
    HeapEntry* heap = _heap.data();
    while (slot > 0) {
        const std::uint32_t parent = (slot - 1) / HeapArity;
        if (heap[parent].Key <= entry.Key)
            break;
        heap[slot] = heap[parent];
        _nodes[heap[slot].Node].HeapSlot = slot;
        slot = parent;
    }
    heap[slot] = entry;
    _nodes[entry.Node].HeapSlot = slot;
}

std::uint32_t AStar::PopMin() {
    const std::uint32_t top = _heap.front().Node;
    const HeapEntry last = _heap.back();
    _heap.pop_back();
    if (!_heap.empty())
        SiftDown(last);
    return top;
}

// Places the entry at the root and moves it down until no child orders before it.
void AStar::SiftDown(HeapEntry entry) {
    HeapEntry* heap = _heap.data();
    const auto size = static_cast<std::uint32_t>(_heap.size());
    std::uint32_t slot = 0;
    for (;;) {
        const std::uint32_t first = slot * HeapArity + 1;
        if (first >= size)
            break;
        const std::uint32_t end = std::min(first + HeapArity, size);
        std::uint32_t best = first;
        std::uint64_t bestKey = heap[first].Key;
        for (std::uint32_t child = first + 1; child < end; ++child) {
            const std::uint64_t key = heap[child].Key;
            best = key < bestKey ? child : best;
            bestKey = key < bestKey ? key : bestKey;
        }
        if (entry.Key <= bestKey)
            break;
        heap[slot] = heap[best];
        _nodes[heap[slot].Node].HeapSlot = slot;
        slot = best;
    }
    heap[slot] = entry;
    _nodes[entry.Node].HeapSlot = slot;
}

} // namespace Navigation
