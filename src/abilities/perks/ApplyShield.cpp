#include "abilities/perks/ApplyShield.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void ApplyShield::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (!owner)
        return;
    if (Abilities::FixedAttackShield* shield = FixedAttackShield.Get()) {
        _faShield = &StatsChanger::BuffToCharacter(*shield, *owner, [this](Abilities::FixedAttackShield& copy) {
            copy.Endless = Endless;
            copy.Second = Second;
            copy.Indestructible = Indestructible;
            copy.AbsorbedAttack = Absorbed;
        });
    } else if (Abilities::FixedDamageShield* shield = FixedDamageShield.Get()) {
        _fdShield = &StatsChanger::BuffToCharacter(*shield, *owner, [this](Abilities::FixedDamageShield& copy) {
            copy.Endless = Endless;
            copy.Second = Second;
            copy.Indestructible = Indestructible;
            copy.AbsorbedDamage = Absorbed;
        });
    }
}

void ApplyShield::OnPercDisable() {
    RemoveChanger(_faShield);
    RemoveChanger(_fdShield);
}

void ApplyShield::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    PercBase::CopyDesignerFields(source, context);
    const auto& s = static_cast<const ApplyShield&>(source);
    FixedAttackShield = context.Map(s.FixedAttackShield);
    FixedDamageShield = context.Map(s.FixedDamageShield);
    Endless = s.Endless;
    Second = s.Second;
    Indestructible = s.Indestructible;
    Absorbed = s.Absorbed;
}

} // namespace Abilities
