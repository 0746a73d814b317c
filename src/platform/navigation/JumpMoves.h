#pragma once

#include "platform/navigation/GridGraph.h"

#include <cstdint>

namespace Navigation {

// The GridMove facts a jump-point search turns on.
constexpr bool IsDiagonalMove(int move) { return move >= static_cast<int>(GridMove::PlusXPlusZ); }

// The straight moves across a straight one, as move bits (0 for a diagonal).
inline constexpr std::uint8_t SideMoves[GridMoveCount] = {0b1100, 0b1100, 0b0011, 0b0011, 0, 0, 0, 0};
// The straight moves a diagonal is made of, along x and along z (the move itself for a straight one).
inline constexpr std::uint8_t StraightPartX[GridMoveCount] = {0, 1, 2, 3, 0, 1, 0, 1};
inline constexpr std::uint8_t StraightPartZ[GridMoveCount] = {0, 1, 2, 3, 2, 2, 3, 3};

// The diagonal made of a straight move along x and one along z.
constexpr int DiagonalOf(int alongX, int alongZ) {
    return static_cast<int>(GridMove::PlusXPlusZ) + alongX + 2 * (alongZ - static_cast<int>(GridMove::PlusZ));
}

// The moves worth trying out of a node reached by a straight move, by that move and the moves
// allowed out of the cell it came from: straight on, and, where that cell is closed on a side,
// the turn to that side and the diagonal forwards to it (no earlier diagonal could reach those;
// every other cell has a path at least as short that steps diagonally first). A node reached
// diagonally tries its diagonal and the two straight moves it is made of.
struct JumpSuccessors {
    std::uint8_t AfterStraight[4][256] = {};

    constexpr JumpSuccessors() {
        for (int move = 0; move < 4; ++move) {
            for (int parentMoves = 0; parentMoves < 256; ++parentMoves) {
                unsigned candidates = 1u << move;
                for (int side = 0; side < 4; ++side) {
                    if ((SideMoves[move] >> side & 1) == 0 || (parentMoves >> side & 1) != 0)
                        continue;
                    const int diagonal = move < 2 ? DiagonalOf(move, side) : DiagonalOf(side, move);
                    candidates |= 1u << side | 1u << diagonal;
                }
                AfterStraight[move][parentMoves] = static_cast<std::uint8_t>(candidates);
            }
        }
    }
};
inline constexpr JumpSuccessors JumpSuccessorMoves;

} // namespace Navigation
