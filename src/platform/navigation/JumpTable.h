#pragma once

#include "platform/navigation/GridGraph.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Navigation {

// How far a jump-point search may go from each node in each of the eight directions before it
// must stop and look around (JumpPointSearch). Built from a graph's moves in eight sweeps.
//
// The rules are those of shortest paths that take their diagonal steps as early as they can,
// without cutting corners. Walking straight, a cell is a jump point when a cell beside it is
// open while the cell beside the one before is not: there a path turns that no earlier
// diagonal could have taken. Walking diagonally, a cell is a jump point when a straight walk
// from it along either of the diagonal's axes meets a jump point.
//
// Per node and direction one signed count of steps: n > 0, the n-th cell that way is a jump
// point; n <= 0, that way runs into a wall after -n steps with no jump point on the way. Counts
// stay within 16 bits: a walk that would go farther stops at a cell the table treats as a jump
// point, which costs a search one extra node on such a long line and changes no path.
class JumpTable {
public:
    static constexpr int MaxSteps = 0x7FFF;

    explicit JumpTable(const GridGraph& graph);

    int NodeCount() const { return static_cast<int>(_steps.size()); }
    // The signed step count from the node at this index in the direction of a GridMove.
    int Steps(int index, int move) const { return _steps[static_cast<std::size_t>(index)].Steps[move]; }
    // The node's eight counts, in GridMove order.
    const std::int16_t* StepsAt(int index) const { return _steps[static_cast<std::size_t>(index)].Steps; }
    std::size_t MemoryBytes() const { return _steps.capacity() * sizeof(Row); }

private:
    template <class IsJumpPoint> void Sweep(const GridGraph& graph, int move, IsJumpPoint&& isJumpPoint);
    void SweepStraight(const GridGraph& graph, int move);
    void SweepDiagonal(const GridGraph& graph, int move);
    // The count at a node from the count of the next node that way, or 1 when that node is a
    // jump point (or the count would overflow).
    static std::int16_t StepFrom(bool nextIsJumpPoint, int nextSteps);

    // One node's counts fill a quarter of a cache line.
    struct alignas(16) Row {
        std::int16_t Steps[GridMoveCount];
    };
    std::vector<Row> _steps;
};

} // namespace Navigation
