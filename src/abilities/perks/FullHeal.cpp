#include "abilities/perks/FullHeal.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/Healing.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void FullHeal::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (owner && _healing) {
        const int amount = FractionOfStat(HealPercent, static_cast<float>(owner->Stats().Health));
        StatsChanger::BuffToCharacter(*_healing, *owner, [amount](Healing& copy) {
            copy.LifeTime = 1;
            copy.HealPerTick = amount;
        });
    }
    DisablePerc();
}

void FullHeal::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    PercBase::CopyDesignerFields(source, context);
    const auto& s = static_cast<const FullHeal&>(source);
    _healing = context.Map(s._healing);
    HealPercent = s.HealPercent;
}

} // namespace Abilities
