/*
 * Adds a fixed amount of health per tick while the carrier lives, counting ticks down unless
 * Endless.
 */
#include "abilities/changers/Healing.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"

namespace Abilities {

void Healing::OnAdd() { PlayFx(_fx); }

void Healing::OnEnd() { StopFx(_fx); }

void Healing::OnTimeAction() {
    Characters::Character& carrier = *CurrentCharacter();
    if (carrier.Healty() <= 0) {
        // The dead are not healed back to life.
        if (!Endless)
            LifeTime = 0;
        return;
    }
    // Sets the health directly instead of calling Heal; the tick is counted even if the carrier
    // has no health adapter.
    if (Characters::HealthAdapter* health = carrier.HealtyStats.Get())
        health->SetCurrentHealty(health->CurrentHealty() + HealPerTick);
    if (!Endless)
        --LifeTime;
}

} // namespace Abilities
