/*
 * Nearness here means an entry in the threat table; no distance is measured.
 */
#include "ai/conditions/IsEnemyNearby.h"

#include "ai/AiInput.h"

namespace AI {

bool IsEnemyNearby::Check(AiInput& ai) { return (ai.AgroTable().Count() > 0) == Desired(); }

} // namespace AI
