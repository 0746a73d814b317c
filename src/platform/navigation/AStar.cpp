#include "platform/navigation/AStar.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace Navigation {
namespace {

bool IsDiagonal(int move) { return move >= static_cast<int>(GridMove::PlusXPlusZ); }

// The search counts in whole units: a straight step costs Straight, a diagonal Diagonal, with
// Diagonal / Straight close to sqrt(2). Exact integer sums make every shortest path on open
// ground cost exactly the same, so the tie-break on depth can walk one of them instead of
// widening over all of them (float sums differ in their last bits and cost ten times the
// expansions there). The pairs are convergents of sqrt(2), most precise first; a search takes
// the first whose largest possible total still fits in 32 bits.
struct StepUnits {
    std::uint32_t Straight;
    std::uint32_t Diagonal;
};
constexpr StepUnits UnitChoices[] = {{5741, 8119}, {985, 1393}, {169, 239}, {70, 99}, {12, 17}, {5, 7}, {2, 3}};

StepUnits ChooseUnits(int nodeCount) {
    // No path visits a node twice and the heuristic is at most as long, so a total stays below
    // twice the node count in diagonal steps.
    for (const StepUnits& units : UnitChoices)
        if (2u * static_cast<std::uint64_t>(nodeCount) * units.Diagonal <= 0xFFFFFFFFu)
            return units;
    return UnitChoices[std::size(UnitChoices) - 1];
}

// Octile distance in step units: the exact cost of the shortest unobstructed path.
std::uint32_t Octile(int dx, int dz, StepUnits units) {
    dx = dx < 0 ? -dx : dx;
    dz = dz < 0 ? -dz : dz;
    const auto lo = static_cast<std::uint32_t>(dx < dz ? dx : dz);
    const auto hi = static_cast<std::uint32_t>(dx < dz ? dz : dx);
    return hi * units.Straight + lo * (units.Diagonal - units.Straight);
}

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

    const int width = graph.Width();
    const GridCell goal = graph.CellOf(goalIndex);
    const StepUnits units = ChooseUnits(graph.NodeCount());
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
    Push(start, MakeKey(Octile(goal.X - from.X, goal.Z - from.Z, units), 0));

    std::uint64_t expansions = 0;
    while (!_heap.empty()) {
        const std::uint32_t current = PopMin();
        if (current == static_cast<std::uint32_t>(goalIndex)) {
            _lastFound = true;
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
                const std::uint32_t h = Octile(goal.X - x - GridMoveDx[m], goal.Z - z - GridMoveDz[m], units);
                Push(next, MakeKey(nextG + h, nextG));
            } else if (neighbour.HeapSlot != Closed && nextG < neighbour.G) {
                neighbour.G = nextG;
                neighbour.ParentMove = static_cast<std::uint8_t>(m);
                const std::uint32_t h = Octile(goal.X - x - GridMoveDx[m], goal.Z - z - GridMoveDz[m], units);
                DecreaseKey(neighbour.HeapSlot, MakeKey(nextG + h, nextG));
            }
        }
    }
    _lastExpansions = expansions;
    if (!_lastFound)
        return false;

    // The length in cells comes from the step counts, free of the units' rounding.
    int straight = 0;
    int diagonal = 0;
    for (int index = goalIndex; index != startIndex;) {
        const int move = nodes[index].ParentMove;
        ++(IsDiagonal(move) ? diagonal : straight);
        index -= offset[move];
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
