/*
 * Hurts the carrier once per tick and counts the hits down, the effect running from attach to
 * removal.
 */
#include "abilities/changers/DOT.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void DOT::OnAdd() { PlayFx(_fx); }

void DOT::OnEnd() { StopFx(_fx); }

void DOT::OnTimeAction() {
    Characters::Character& carrier = *CurrentCharacter();
    if (carrier.Healty() <= 0) {
        // A zero count turns IsStatus false.
        if (!Endless)
            LifeTime = 0;
        return;
    }
    carrier.TryDamage(DamagePerTick, Sender.Get(), true);
    if (!Endless)
        --LifeTime;
}

} // namespace Abilities
