/*
 * Reads the controller's current IsAggressive flag at each check and keeps no copy.
 */
#include "ai/conditions/IsAggressive.h"

#include "ai/AiInput.h"

namespace AI {

bool IsAggressive::Check(AiInput& ai) { return (ai.IsAggressive) == Desired(); }

} // namespace AI
