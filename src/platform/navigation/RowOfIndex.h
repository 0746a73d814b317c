#pragma once

#include "platform/navigation/GridGraph.h"

#include <bit>
#include <cstdint>

namespace Navigation {

// The row of a node index by a multiplication and a shift: a division takes as long as the
// rest of an expansion's bookkeeping. Exact for every index below 2^IndexBits and any width
// up to that: the multiplier is the quotient rounded up, and its error stays below one row
// over that range.
class RowOfIndex {
public:
    explicit RowOfIndex(int width)
        : _shift(IndexBits + static_cast<int>(std::bit_width(static_cast<std::uint32_t>(width - 1)))),
          _multiplier(((std::uint64_t{1} << _shift) + static_cast<std::uint64_t>(width) - 1) /
                      static_cast<std::uint64_t>(width)) {}
    int operator()(std::uint32_t index) const { return static_cast<int>((index * _multiplier) >> _shift); }

private:
    static constexpr int IndexBits = 28;
    static_assert(GridGraph::MaxNodeCount <= (1 << IndexBits));
    int _shift;
    std::uint64_t _multiplier;
};

} // namespace Navigation
