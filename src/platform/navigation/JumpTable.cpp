#include "platform/navigation/JumpTable.h"

#include "platform/navigation/JumpMoves.h"

namespace Navigation {

JumpTable::JumpTable(const GridGraph& graph) : _steps(static_cast<std::size_t>(graph.NodeCount())) {
    // Diagonal counts read the straight ones of the cells they pass.
    for (int move = 0; move < GridMoveCount; ++move)
        if (!IsDiagonalMove(move))
            SweepStraight(graph, move);
    for (int move = 0; move < GridMoveCount; ++move)
        if (IsDiagonalMove(move))
            SweepDiagonal(graph, move);
}

std::int16_t JumpTable::StepFrom(bool nextIsJumpPoint, int nextSteps) {
    if (nextIsJumpPoint)
        return 1;
    const int steps = nextSteps > 0 ? nextSteps + 1 : nextSteps - 1;
    return steps > MaxSteps || steps < -MaxSteps ? std::int16_t{1} : static_cast<std::int16_t>(steps);
}

// Each sweep visits a node after the next one in its direction, so that one's count is known;
// isJumpPoint(index, next) says whether the next node is a jump point for a walk from index.
template <class IsJumpPoint> void JumpTable::Sweep(const GridGraph& graph, int move, IsJumpPoint&& isJumpPoint) {
    const int width = graph.Width();
    const int depth = graph.Depth();
    const int dx = GridMoveDx[move];
    const int dz = GridMoveDz[move];
    const int offset = graph.MoveOffset(move);
    for (int zi = 0; zi < depth; ++zi) {
        const int z = dz > 0 ? depth - 1 - zi : zi;
        for (int xi = 0; xi < width; ++xi) {
            const int x = dx > 0 ? width - 1 - xi : xi;
            const int index = z * width + x;
            Row& row = _steps[static_cast<std::size_t>(index)];
            if ((graph.MovesAt(index) >> move & 1u) == 0) {
                row.Steps[move] = 0;
                continue;
            }
            const int next = index + offset;
            row.Steps[move] = StepFrom(isJumpPoint(index, next), _steps[static_cast<std::size_t>(next)].Steps[move]);
        }
    }
}

void JumpTable::SweepStraight(const GridGraph& graph, int move) {
    const unsigned sides = SideMoves[move];
    // The next cell is a jump point when it opens to a side that is closed here.
    Sweep(graph, move,
          [&](int index, int next) { return (graph.MovesAt(next) & sides & ~unsigned{graph.MovesAt(index)}) != 0; });
}

void JumpTable::SweepDiagonal(const GridGraph& graph, int move) {
    const int alongX = StraightPartX[move];
    const int alongZ = StraightPartZ[move];
    // The next cell is a jump point when a straight walk from it along either axis meets one.
    Sweep(graph, move, [&](int, int next) {
        const Row& row = _steps[static_cast<std::size_t>(next)];
        return row.Steps[alongX] > 0 || row.Steps[alongZ] > 0;
    });
}

} // namespace Navigation
