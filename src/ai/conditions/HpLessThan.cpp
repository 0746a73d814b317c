/*
 * Compares absolute health, not a share; health equal to the value is not below it.
 */
#include "ai/conditions/HpLessThan.h"

#include "ai/AiInput.h"
#include "characters/Character.h"

namespace AI {

bool HpLessThan::Check(AiInput& ai) { return (ai.Character().Healty() < _value) == Desired(); }

} // namespace AI
