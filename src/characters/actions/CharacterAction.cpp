/*
 * Keeps the countdown that gates an action. TryAction and AIReadinessCheck test the same remaining
 * time, but neither starts a cooldown; that is left to the action itself.
 */
#include "characters/actions/CharacterAction.h"

#include "platform/core/World.h"

#include <algorithm>

namespace Abilities {

void CharacterAction::SetCooldown(float value) { _basicCooldown = std::max(value, 0.0f); }

void CharacterAction::SetCurrentCooldown(float value) { _currentCooldown = std::max(value, 0.0f); }

void CharacterAction::TryAction(Characters::Character& user) {
    if (_currentCooldown <= 0.0f)
        Action(user);
}

bool CharacterAction::AIReadinessCheck(IAiActionContext& ai, int& priority) {
    if (_currentCooldown > 0.0f) {
        priority = -1;
        return false;
    }
    return TryCastActionFromAI(ai, priority);
}

// Going through the setter clamps the result: 0.01 left minus a 0.02 second frame stores 0.
void CharacterAction::Update() { SetCurrentCooldown(_currentCooldown - GetWorld().GetTime().DeltaTime()); }

} // namespace Abilities
