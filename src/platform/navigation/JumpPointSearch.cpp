#include "platform/navigation/JumpPointSearch.h"

#include "platform/navigation/JumpMoves.h"
#include "platform/navigation/JumpTable.h"
#include "platform/navigation/LandmarkTable.h"
#include "platform/navigation/RowOfIndex.h"
#include "platform/navigation/SnappedSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace Navigation {

// One search's expansions: offers the jump points a node leads to.
template <bool WithLandmarks> class JumpPointSearch::Expander {
public:
    Expander(const GridGraph& graph, const JumpTable& jumps, const LandmarkTable& landmarks, Record* nodes,
             SearchQueue& open, std::uint32_t stamp, int goal)
        : _jumps(jumps), _landmarks(landmarks), _nodes(nodes), _open(open), _stamp(stamp),
          _units(StepUnits::For(graph.NodeCount())), _goal(static_cast<std::uint32_t>(goal)),
          _goalCell(graph.CellOf(goal)) {
        for (int m = 0; m < GridMoveCount; ++m)
            _offset[m] = graph.MoveOffset(m);
        if constexpr (WithLandmarks)
            std::copy_n(landmarks.DistancesOf(goal), LandmarkTable::Count, _goalDistances);
    }

    // Offers a node at cost g, reached by a step of the given move from the jump point parent.
    // Nothing through a node whose octile total reaches the goal's best cost offered so far can
    // beat that, so such a node is passed over without reading its record.
    void Offer(std::uint32_t node, int x, int z, std::uint32_t g, int move, std::uint32_t parent) {
        const std::uint32_t octile = _units.Octile(_goalCell.X - x, _goalCell.Z - z);
        if (g + octile >= _bound)
            return;
        if (node == _goal)
            _bound = g;
        Record& record = _nodes[node];
        const bool fresh = (record.Stamp & ~(ClosedBit | MoveBits)) != _stamp;
        if (!fresh && (record.Closed() || g >= record.G))
            return;
        if (fresh)
            record.H = Estimate(node, octile);
        record.G = g;
        record.Stamp = _stamp | static_cast<std::uint32_t>(move);
        record.Parent = parent;
        _open.Push({g + record.H, g, node});
    }

    // The larger of the octile distance and the landmark bound; both are consistent, so is it.
    std::uint32_t Estimate(std::uint32_t node, std::uint32_t octile) const {
        if constexpr (!WithLandmarks)
            return octile;
        return std::max(octile,
                        LandmarkTable::BoundBetween(_landmarks.DistancesOf(static_cast<int>(node)), _goalDistances));
    }
    std::uint32_t Estimate(std::uint32_t node, int x, int z) const {
        return Estimate(node, _units.Octile(_goalCell.X - x, _goalCell.Z - z));
    }

    // Walks straight from a node; offers the goal if the walk passes it, else the jump point it
    // meets, if any.
    void Straight(std::uint32_t node, int x, int z, std::uint32_t g, int move) {
        const int steps = _jumps.Steps(static_cast<int>(node), move);
        const int reach = std::abs(steps);
        const int dx = GridMoveDx[move];
        const int dz = GridMoveDz[move];
        const int toGoal =
            dx != 0 ? (_goalCell.Z == z ? (_goalCell.X - x) * dx : 0) : (_goalCell.X == x ? (_goalCell.Z - z) * dz : 0);
        if (toGoal > 0 && toGoal <= reach) {
            Offer(_goal, _goalCell.X, _goalCell.Z, g + static_cast<std::uint32_t>(toGoal) * _units.Straight, move,
                  node);
            return;
        }
        if (steps > 0)
            Offer(static_cast<std::uint32_t>(static_cast<int>(node) + steps * _offset[move]), x + steps * dx,
                  z + steps * dz, g + static_cast<std::uint32_t>(steps) * _units.Straight, move, node);
    }

    // Walks diagonally from a node to the wall: at each diagonal jump point it offers the
    // straight jump points ahead along both axes, and where the walk comes level with the goal
    // and a straight walk from there reaches it, the goal. The octile total only grows along
    // the walk, so it stops once that reaches the goal's best cost offered so far.
    void Diagonal(std::uint32_t node, int x, int z, std::uint32_t g, int move) {
        const int dx = GridMoveDx[move];
        const int dz = GridMoveDz[move];
        const int alongX = StraightPartX[move];
        const int alongZ = StraightPartZ[move];
        const int goalDx = (_goalCell.X - x) * dx;
        const int goalDz = (_goalCell.Z - z) * dz;
        // Diagonal steps to the cell level with the goal; none when the goal lies elsewhere.
        int level = goalDx > 0 && goalDz > 0 ? std::min(goalDx, goalDz) : 0;
        std::uint32_t cell = node;
        int walked = 0;
        for (;;) {
            const int steps = _jumps.Steps(static_cast<int>(cell), move);
            if (level > 0 && level - walked <= std::abs(steps)) {
                if (OfferGoalFromLevel(node, g, move, level, goalDx, goalDz))
                    return;
                level = 0;
            }
            if (steps <= 0)
                return;
            walked += steps;
            cell = static_cast<std::uint32_t>(static_cast<int>(cell) + steps * _offset[move]);
            const int cx = x + walked * dx;
            const int cz = z + walked * dz;
            const std::uint32_t cg = g + static_cast<std::uint32_t>(walked) * _units.Diagonal;
            if (cg + _units.Octile(_goalCell.X - cx, _goalCell.Z - cz) >= _bound)
                return;
            for (const int straight : {alongX, alongZ}) {
                const int ahead = _jumps.Steps(static_cast<int>(cell), straight);
                if (ahead > 0)
                    Offer(static_cast<std::uint32_t>(static_cast<int>(cell) + ahead * _offset[straight]),
                          cx + ahead * GridMoveDx[straight], cz + ahead * GridMoveDz[straight],
                          cg + static_cast<std::uint32_t>(ahead) * _units.Straight, straight, node);
            }
        }
    }

    // The goal from the diagonal's cell level with it; true when the goal lies on the diagonal
    // itself, so the walk need not go on.
    bool OfferGoalFromLevel(std::uint32_t node, std::uint32_t g, int move, int level, int goalDx, int goalDz) {
        const std::uint32_t levelG = g + static_cast<std::uint32_t>(level) * _units.Diagonal;
        if (goalDx == goalDz) {
            Offer(_goal, _goalCell.X, _goalCell.Z, levelG, move, node);
            return true;
        }
        const int straight = goalDx > goalDz ? StraightPartX[move] : StraightPartZ[move];
        const int rest = goalDx > goalDz ? goalDx - goalDz : goalDz - goalDx;
        const int levelCell = static_cast<int>(node) + level * _offset[move];
        if (rest <= std::abs(_jumps.Steps(levelCell, straight)))
            Offer(_goal, _goalCell.X, _goalCell.Z, levelG + static_cast<std::uint32_t>(rest) * _units.Straight,
                  straight, node);
        return false;
    }

    // The moves towards the goal go first: on open ground they offer it at once, and its cost
    // then cuts the other walks short.
    void Expand(std::uint32_t node, int x, int z, std::uint32_t g, unsigned moves) {
        const unsigned towards = moves & TowardsGoal(x, z);
        Walk(node, x, z, g, towards);
        Walk(node, x, z, g, moves & ~towards);
    }

    void Walk(std::uint32_t node, int x, int z, std::uint32_t g, unsigned moves) {
        for (; moves != 0; moves &= moves - 1) {
            const int m = std::countr_zero(moves);
            if (IsDiagonalMove(m))
                Diagonal(node, x, z, g, m);
            else
                Straight(node, x, z, g, m);
        }
    }

    // The straight moves that shorten the way to the goal along one axis, and their diagonal.
    unsigned TowardsGoal(int x, int z) const {
        constexpr auto move = [](GridMove m) { return static_cast<int>(m); };
        const int alongX = _goalCell.X > x ? move(GridMove::PlusX) : (_goalCell.X < x ? move(GridMove::MinusX) : -1);
        const int alongZ = _goalCell.Z > z ? move(GridMove::PlusZ) : (_goalCell.Z < z ? move(GridMove::MinusZ) : -1);
        unsigned moves = 0;
        if (alongX >= 0)
            moves |= 1u << alongX;
        if (alongZ >= 0)
            moves |= 1u << alongZ;
        if (alongX >= 0 && alongZ >= 0)
            moves |= 1u << DiagonalOf(alongX, alongZ);
        return moves;
    }

    int Offset(int move) const { return _offset[move]; }

private:
    const JumpTable& _jumps;
    const LandmarkTable& _landmarks;
    Record* _nodes;
    SearchQueue& _open;
    std::uint32_t _stamp;
    StepUnits _units;
    std::uint32_t _goal;
    GridCell _goalCell;
    int _offset[GridMoveCount];
    std::int32_t _goalDistances[LandmarkTable::Count] = {};
    // The lowest cost at which the goal was offered; every path worth offering is cheaper.
    std::uint32_t _bound = ~std::uint32_t{0};
};

Path JumpPointSearch::FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end) {
    return FindSnappedPath(*this, graph, start, end);
}

void JumpPointSearch::FindPath(const GridGraph& graph, Core::Vector3 start, Core::Vector3 end, Path& path) {
    FindSnappedPath(*this, graph, start, end, path);
}

void JumpPointSearch::Prepare(const GridGraph& graph) {
    const auto count = static_cast<std::size_t>(graph.NodeCount());
    if (_nodes.size() < count)
        _nodes.resize(count);
    _stamp += 1u << StampBits;
    if (_stamp >> StampBits == GenerationLimit - 1) {
        // After 268 million searches the generations run out; only then is the memory cleared.
        for (Record& node : _nodes)
            node.Stamp = 0;
        _stamp = 1u << StampBits;
    }
    _open.Clear();
    _lastExpansions = 0;
    _lastCost = 0.0;
    _lastNodeCount = 0;
    _lastJumpPoints.clear();
}

bool JumpPointSearch::Search(const GridGraph& graph, int startIndex, int goalIndex) {
    Prepare(graph);
    _lastGraph = &graph;
    _lastFound = false;
    const auto inGraph = [&graph](int index) { return index >= 0 && index < graph.NodeCount(); };
    if (!inGraph(startIndex) || !inGraph(goalIndex))
        return false;
    // Blocked nodes have no region and different regions never meet.
    const LandmarkTable& landmarks = graph.Landmarks();
    const std::uint32_t region = landmarks.RegionOf(startIndex);
    if (region == LandmarkTable::NoRegion || landmarks.RegionOf(goalIndex) != region)
        return false;
    const JumpTable& jumps = graph.Jumps();
    _lastFound = landmarks.HasDistances() ? Run<true>(graph, jumps, landmarks, startIndex, goalIndex)
                                          : Run<false>(graph, jumps, landmarks, startIndex, goalIndex);
    if (_lastFound) {
        _lastJumpPoints.push_back(goalIndex);
        MeasureLastPath(graph);
    }
    return _lastFound;
}

template <bool WithLandmarks>
bool JumpPointSearch::Run(const GridGraph& graph, const JumpTable& jumps, const LandmarkTable& landmarks, int start,
                          int goal) {
    const int width = graph.Width();
    const RowOfIndex rowOf(width);
    const std::uint32_t stamp = _stamp;
    Record* nodes = _nodes.data();
    Expander<WithLandmarks> expander(graph, jumps, landmarks, nodes, _open, stamp, goal);
    const auto first = static_cast<std::uint32_t>(start);
    const GridCell from = graph.CellOf(start);
    nodes[first].G = 0;
    nodes[first].Stamp = stamp;
    nodes[first].Parent = first;
    _open.Push({expander.Estimate(first, from.X, from.Z), 0, first});

    std::uint64_t expansions = 0;
    bool found = false;
    while (!_open.Empty()) {
        const SearchQueue::Entry top = _open.Pop();
        Record& record = nodes[top.Node];
        // Left behind when the node was reached more cheaply, or already expanded.
        if (record.Closed() || top.Cost != record.G)
            continue;
        const std::uint32_t current = top.Node;
        if (current == static_cast<std::uint32_t>(goal)) {
            found = true;
            break;
        }
        ++expansions;
        record.Stamp |= ClosedBit;
        const int z = rowOf(current);
        const int x = static_cast<int>(current) - z * width;
        const unsigned here = graph.MovesAt(static_cast<int>(current));
        unsigned moves = here;
        if (current != first) {
            // Only straight walks end at a node that is expanded: the goal ends the search.
            const int move = record.Move();
            moves &= JumpSuccessorMoves
                         .AfterStraight[move][graph.MovesAt(static_cast<int>(current) - expander.Offset(move))];
        }
        expander.Expand(current, x, z, record.G, moves);
    }
    _lastExpansions = expansions;
    return found;
}

// Between two jump points of a path the diagonal steps come first (as the search walked them):
// each leg is visited as its first cell, its step along the diagonal and the number of those,
// then its straight step and the number of those.
template <class Visit> void JumpPointSearch::ForEachLeg(const GridGraph& graph, Visit&& visit) const {
    if (!_lastFound || &graph != _lastGraph)
        return;
    GridCell cell = graph.CellOf(_lastJumpPoints.back());
    for (std::size_t i = _lastJumpPoints.size() - 1; i > 0; --i) {
        const GridCell to = graph.CellOf(_lastJumpPoints[i - 1]);
        const int dx = to.X - cell.X;
        const int dz = to.Z - cell.Z;
        const int sx = (dx > 0) - (dx < 0);
        const int sz = (dz > 0) - (dz < 0);
        const int diagonal = std::min(dx * sx, dz * sz);
        const int straight = std::max(dx * sx, dz * sz) - diagonal;
        const bool alongX = dx * sx > dz * sz;
        visit(cell, GridCell{sx, sz}, diagonal, GridCell{alongX ? sx : 0, alongX ? 0 : sz}, straight);
        cell = to;
    }
}

void JumpPointSearch::MeasureLastPath(const GridGraph& graph) {
    // _lastJumpPoints holds the goal; the start is the node that is its own parent.
    for (int node = _lastJumpPoints.back();
         _nodes[static_cast<std::size_t>(node)].Parent != static_cast<std::uint32_t>(node);) {
        node = static_cast<int>(_nodes[static_cast<std::size_t>(node)].Parent);
        _lastJumpPoints.push_back(node);
    }
    int straight = 0;
    int diagonal = 0;
    ForEachLeg(graph, [&](GridCell, GridCell, int diagonalSteps, GridCell, int straightSteps) {
        diagonal += diagonalSteps;
        straight += straightSteps;
    });
    _lastNodeCount = straight + diagonal + 1;
    _lastCost = straight + diagonal * 1.4142135623730951;
}

void JumpPointSearch::AppendCells(const GridGraph& graph, std::vector<int>& cells) const {
    if (!_lastFound || &graph != _lastGraph)
        return;
    cells.push_back(_lastJumpPoints.back());
    ForEachLeg(graph, [&](GridCell from, GridCell diagonalStep, int diagonal, GridCell straightStep, int straight) {
        int index = graph.IndexOf(from);
        const int diagonalOffset = diagonalStep.X + diagonalStep.Z * graph.Width();
        const int straightOffset = straightStep.X + straightStep.Z * graph.Width();
        for (int i = 0; i < diagonal; ++i)
            cells.push_back(index += diagonalOffset);
        for (int i = 0; i < straight; ++i)
            cells.push_back(index += straightOffset);
    });
}

// A long path's waypoints cost about as much as its search, so the loops keep the graph's
// origin and cell size in locals: stores of floats could otherwise change them for all the
// compiler knows, and each would be read again per waypoint.
void JumpPointSearch::AppendWaypoints(const GridGraph& graph, std::vector<Core::Vector3>& waypoints) const {
    if (!_lastFound || &graph != _lastGraph)
        return;
    const Core::Vector3 origin = graph.Origin();
    const float size = graph.CellSize();
    const std::size_t first = waypoints.size();
    waypoints.resize(first + static_cast<std::size_t>(_lastNodeCount));
    Core::Vector3* out = waypoints.data() + first;
    const auto put = [&](int x, int z) {
        *out++ = {GridGraph::CentreOf(origin.x, x, size), origin.y, GridGraph::CentreOf(origin.z, z, size)};
    };
    const GridCell start = graph.CellOf(_lastJumpPoints.back());
    put(start.X, start.Z);
    ForEachLeg(graph, [&](GridCell from, GridCell diagonalStep, int diagonal, GridCell straightStep, int straight) {
        int x = from.X;
        int z = from.Z;
        for (int i = 0; i < diagonal; ++i)
            put(x += diagonalStep.X, z += diagonalStep.Z);
        for (int i = 0; i < straight; ++i)
            put(x += straightStep.X, z += straightStep.Z);
    });
}

} // namespace Navigation
