#include "progression/Monster.h"

namespace Progression {

const Monster* Monster::NextEvoFor(int choice) const {
    if (NextEvo.empty())
        return nullptr;
    const int count = static_cast<int>(NextEvo.size());
    // Non-negative modulo: a negative choice still names a slot instead of reading outside.
    return NextEvo[static_cast<std::size_t>((choice % count + count) % count)];
}

} // namespace Progression
