#include "abilities/perks/Regen.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/PercentHealing.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void Regen::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    PercentHealing* healing = _healing.Get();
    if (!owner || !healing)
        return;
    _perc = &StatsChanger::BuffToCharacter(*healing, *owner, [this](PercentHealing& copy) {
        copy.Endless = Endless;
        copy.LifeTime = HealEffectDuration;
        copy.HealPerTickPercent = HealPerTick;
    });
}

void Regen::OnPercDisable() { RemoveChanger(_perc); }

void Regen::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    PercBase::CopyDesignerFields(source, context);
    const auto& s = static_cast<const Regen&>(source);
    _healing = context.Map(s._healing);
    Endless = s.Endless;
    HealEffectDuration = s.HealEffectDuration;
    HealPerTick = s.HealPerTick;
}

} // namespace Abilities
