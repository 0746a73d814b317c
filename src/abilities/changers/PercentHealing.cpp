#include "abilities/changers/PercentHealing.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void PercentHealing::OnAdd() { PlayFx(_fx); }

void PercentHealing::OnEnd() { StopFx(_fx); }

void PercentHealing::OnTimeAction() {
    Characters::Character& carrier = *CurrentCharacter();
    if (carrier.Healty() <= 0) {
        LifeTime = 0;
        return;
    }
    const int maximum = carrier.Stats().Health;
    if (carrier.Healty() < maximum)
        carrier.Heal(FractionOfStat(HealPerTickPercent, static_cast<float>(maximum)), true);
    --LifeTime;
}

void PercentHealing::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const PercentHealing&>(source);
    Endless = s.Endless;
    LifeTime = s.LifeTime;
    HealPerTickPercent = s.HealPerTickPercent;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
