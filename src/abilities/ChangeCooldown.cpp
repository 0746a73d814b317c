#include "abilities/ChangeCooldown.h"

#include "abilities/ActiveAbility.h"
#include "abilities/AtackAction.h"
#include "abilities/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void ChangeCooldown::OnAdd() {
    // A cooldown of 3 with a delta of -1 becomes 2 here, and Shift(-1) takes it back to 3.
    Shift(1.0f);
    PlayFx(_fx);
}

void ChangeCooldown::OnEnd() {
    // The monster ability is looked up again: the body may carry another one by now.
    Shift(-1.0f);
    StopFx(_fx);
}

void ChangeCooldown::Shift(float sign) {
    Characters::Character& character = *CurrentCharacter();
    // Either action may be missing; the other is still shifted.
    if (AtackAction* attack = character.AttactAbility.Get())
        attack->SetCooldown(attack->Cooldown() + sign * Attack1CooldownDelta);
    if (ActiveAbility* ability = character.Attact2Ability())
        ability->SetCooldown(ability->Cooldown() + sign * Attack2CooldownDelta);
}

} // namespace Abilities
