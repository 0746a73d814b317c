#pragma once

#include <initializer_list>

namespace Physics {

// A set of collision layers (0-31) as a bit mask: bit n stands for layer n. Converts to the
// plain int the queries take, so `LayerMask::Of({10, 13})` and `0x2400` mean the same.
struct LayerMask {
    int Value = 0;

    static constexpr int LayerCount = 32;

    static constexpr LayerMask Everything() { return {-1}; }
    static constexpr LayerMask Nothing() { return {0}; }
    // Layers outside 0-31 are left out (and reported in the log).
    static LayerMask Of(std::initializer_list<int> layers);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (static_cast<unsigned>(Value) >> layer & 1u) != 0;
    }
    constexpr operator int() const { return Value; }
};

} // namespace Physics
