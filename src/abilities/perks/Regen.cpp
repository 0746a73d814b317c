/*
 * Attaches a healing changer to the owner at enable and keeps the reference by which disable
 * removes it.
 */
#include "abilities/perks/Regen.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/PercentHealing.h"
#include "characters/Character.h"

namespace Abilities {

void Regen::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    PercentHealing* healing = _healing.Get();
    if (!owner || !healing)
        return;
    // The callback writes this perk's own numbers onto the changer that is being attached.
    _perc = &StatsChanger::BuffToCharacter(*healing, *owner, [this](PercentHealing& copy) {
        copy.Endless = Endless;
        copy.LifeTime = HealEffectDuration;
        copy.HealPerTickPercent = HealPerTick;
    });
}

void Regen::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
