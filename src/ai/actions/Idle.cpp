/*
 * Zeroes the movement direction once, when the state is entered.
 */
#include "ai/actions/Idle.h"

#include "ai/AiInput.h"
#include "characters/Character.h"

namespace AI {

void Idle::OnStateEnter(AiInput& ai) { ai.Character().SetMovementDirection(Core::Vector3::Zero()); }

} // namespace AI
