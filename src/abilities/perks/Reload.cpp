#include "abilities/perks/Reload.h"

#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void Reload::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    ActiveAbility* ability = owner ? owner->Attact2Ability() : nullptr;
    if (!ability)
        return;
    ReducedCooldown = ability->Cooldown() * Attack2CooldownReloadPercent;
    ability->SetCooldown(ability->Cooldown() - ReducedCooldown);
}

void Reload::OnPercDisable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (ActiveAbility* ability = owner ? owner->Attact2Ability() : nullptr)
        ability->SetCooldown(ability->Cooldown() + ReducedCooldown);
}

void Reload::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    PercBase::CopyDesignerFields(source, context);
    Attack2CooldownReloadPercent = static_cast<const Reload&>(source).Attack2CooldownReloadPercent;
}

} // namespace Abilities
