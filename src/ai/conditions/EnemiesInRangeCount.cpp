/*
 * The comparison is strict: with a max of 3 it takes four entries.
 */
#include "ai/conditions/EnemiesInRangeCount.h"

#include "ai/AiInput.h"

namespace AI {

bool EnemiesInRangeCount::Check(AiInput& ai) { return (ai.AgroTable().Count() > _max) == Desired(); }

} // namespace AI
