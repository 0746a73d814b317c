/*
 * Heals a living carrier by a share of its maximum each tick.
 */
#include "abilities/changers/PercentHealing.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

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
    // With a maximum of 200 and a fraction of 0.1 a tick heals 20; with 10 and 0.02, 0.2 rounds to
    // 0 and is lifted to 1.
    if (carrier.Healty() < maximum)
        carrier.Heal(FractionOfStat(HealPerTickPercent, static_cast<float>(maximum)), true);
    --LifeTime;
}

} // namespace Abilities
