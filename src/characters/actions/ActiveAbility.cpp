/*
 * Ticks the cooldown first, so OnUpdate sees this frame's value.
 */
#include "characters/actions/ActiveAbility.h"

namespace Abilities {

void ActiveAbility::Update() {
    CharacterAction::Update();
    OnUpdate();
}

} // namespace Abilities
