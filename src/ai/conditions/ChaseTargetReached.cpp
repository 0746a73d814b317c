/*
 * Compares the controller's TargetReached flag with Desired and measures nothing itself.
 */
#include "ai/conditions/ChaseTargetReached.h"

#include "ai/AiInput.h"

namespace AI {

bool ChaseTargetReached::Check(AiInput& ai) { return (ai.TargetReached) == Desired(); }

} // namespace AI
