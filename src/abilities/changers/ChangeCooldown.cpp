#include "abilities/changers/ChangeCooldown.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"

namespace Abilities {

void ChangeCooldown::OnAdd() {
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
    if (AtackAction* attack = character.AttactAbility.Get())
        attack->SetCooldown(attack->Cooldown() + sign * Attack1CooldownDelta);
    if (ActiveAbility* ability = character.Attact2Ability())
        ability->SetCooldown(ability->Cooldown() + sign * Attack2CooldownDelta);
}

} // namespace Abilities
