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

// Each sweep visits a node after the next one in its direction, so that one's count is known.
void JumpTable::SweepStraight(const GridGraph& graph, int move) {
    const int width = graph.Width();
    const int depth = graph.Depth();
    const int dx = GridMoveDx[move];
    const int dz = GridMoveDz[move];
    const int offset = graph.MoveOffset(move);
    const unsigned sides = SideMoves[move];
    for (int zi = 0; zi < depth; ++zi) {
        const int z = dz > 0 ? depth - 1 - zi : zi;
        for (int xi = 0; xi < width; ++xi) {
            const int x = dx > 0 ? width - 1 - xi : xi;
            const int index = z * width + x;
            const unsigned here = graph.MovesAt(index);
            Row& row = _steps[static_cast<std::size_t>(index)];
            if ((here >> move & 1u) == 0) {
                row.Steps[move] = 0;
                continue;
            }
            // The next cell is a jump point when it opens to a side that is closed here.
            const int next = index + offset;
            const bool jumpPoint = (graph.MovesAt(next) & sides & ~here) != 0;
            row.Steps[move] = StepFrom(jumpPoint, _steps[static_cast<std::size_t>(next)].Steps[move]);
        }
    }
}

void JumpTable::SweepDiagonal(const GridGraph& graph, int move) {
    const int width = graph.Width();
    const int depth = graph.Depth();
    const int dx = GridMoveDx[move];
    const int dz = GridMoveDz[move];
    const int offset = graph.MoveOffset(move);
    const int alongX = StraightPartX[move];
    const int alongZ = StraightPartZ[move];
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
            const Row& next = _steps[static_cast<std::size_t>(index + offset)];
            const bool jumpPoint = next.Steps[alongX] > 0 || next.Steps[alongZ] > 0;
            row.Steps[move] = StepFrom(jumpPoint, next.Steps[move]);
        }
    }
}

} // namespace Navigation
