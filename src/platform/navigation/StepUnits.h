#pragma once

#include <cstdint>
#include <iterator>

namespace Navigation {

// Grid searches count in whole units: a straight step costs Straight, a diagonal Diagonal, with
// Diagonal / Straight close to sqrt(2). Exact integer sums make every shortest path on open
// ground cost exactly the same, so a tie-break on depth can walk one of them instead of widening
// over all of them (float sums differ in their last bits and cost ten times the expansions
// there), and distances stored for one search are exact lower bounds for another.
struct StepUnits {
    std::uint32_t Straight;
    std::uint32_t Diagonal;

    // The pairs are convergents of sqrt(2), most precise first; a graph takes the first whose
    // largest possible total still fits in 32 bits. No path visits a node twice and no estimate
    // is longer than the path, so a total stays below twice the node count in diagonal steps.
    static StepUnits For(int nodeCount) {
        constexpr StepUnits choices[] = {{5741, 8119}, {985, 1393}, {169, 239}, {70, 99}, {12, 17}, {5, 7}, {2, 3}};
        for (const StepUnits& units : choices)
            if (2u * static_cast<std::uint64_t>(nodeCount < 0 ? 0 : nodeCount) * units.Diagonal <= 0xFFFFFFFFu)
                return units;
        return choices[std::size(choices) - 1];
    }

    // Octile distance: the exact cost of the shortest unobstructed path over these offsets.
    std::uint32_t Octile(int dx, int dz) const {
        dx = dx < 0 ? -dx : dx;
        dz = dz < 0 ? -dz : dz;
        const auto lo = static_cast<std::uint32_t>(dx < dz ? dx : dz);
        const auto hi = static_cast<std::uint32_t>(dx < dz ? dz : dx);
        return hi * Straight + lo * (Diagonal - Straight);
    }
};

} // namespace Navigation
