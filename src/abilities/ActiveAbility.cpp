/*
 * Runs the base update first, so OnUpdate sees the cooldown already ticked for this frame.
 */
#include "abilities/ActiveAbility.h"

namespace Abilities {

void ActiveAbility::Update() {
    CharacterAction::Update();
    OnUpdate();
}

} // namespace Abilities
