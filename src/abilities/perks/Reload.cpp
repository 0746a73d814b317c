/*
 * Shortens the cooldown of the owner's Attact2Ability and later adds the same seconds back.
 */
#include "abilities/perks/Reload.h"

#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"

namespace Abilities {

void Reload::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    ActiveAbility* ability = owner ? owner->Attact2Ability() : nullptr;
    if (!ability)
        return;
    // Kept in seconds for the way back: 10 s at 0.2 stores 2 and leaves 8, and disabling adds 2.
    ReducedCooldown = ability->Cooldown() * Attack2CooldownReloadPercent;
    ability->SetCooldown(ability->Cooldown() - ReducedCooldown);
}

void Reload::OnPercDisable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (ActiveAbility* ability = owner ? owner->Attact2Ability() : nullptr)
        ability->SetCooldown(ability->Cooldown() + ReducedCooldown);
}

} // namespace Abilities
