#pragma once

#include "platform/navigation/GridGraph.h"

#include <cstdint>

namespace Navigation {

// The moves out of a node N that lead to its parent P or to a cell P could step to itself, by
// the move that reached N and the moves allowed out of P. Expanding N cannot improve those
// cells: P was expanded with its final cost and offered them a path at least as cheap, since
// two steps always cost more than one. Searches skip them.
struct BehindMoves {
    std::uint8_t Skip[GridMoveCount][256] = {};

    constexpr BehindMoves() {
        for (int parentMove = 0; parentMove < GridMoveCount; ++parentMove) {
            for (int parentMoves = 0; parentMoves < 256; ++parentMoves) {
                for (int m = 0; m < GridMoveCount; ++m) {
                    // The cell, seen from P.
                    const int dx = GridMoveDx[parentMove] + GridMoveDx[m];
                    const int dz = GridMoveDz[parentMove] + GridMoveDz[m];
                    bool behind = dx == 0 && dz == 0;
                    for (int k = 0; k < GridMoveCount; ++k)
                        behind = behind || ((parentMoves >> k & 1) && GridMoveDx[k] == dx && GridMoveDz[k] == dz);
                    if (behind)
                        Skip[parentMove][parentMoves] |= static_cast<std::uint8_t>(1u << m);
                }
            }
        }
    }
};
inline constexpr BehindMoves Behind;

} // namespace Navigation
