#include "ai/conditions/Timer.h"

#include "ai/AiInput.h"

namespace AI {

bool Timer::Check(AiInput& ai) {
    // Single precision on purpose: the designers' periods were tuned against it.
    _left -= ai.UpdateRate();
    return (_left < 0.0f) == Desired();
}

} // namespace AI
