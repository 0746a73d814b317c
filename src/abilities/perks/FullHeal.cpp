/*
 * Attaches a healing changer sized from the owner's health stat, then switches the perk off.
 */
#include "abilities/perks/FullHeal.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/Healing.h"
#include "characters/Character.h"

namespace Abilities {

void FullHeal::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (owner && _healing) {
        // HealPercent 0.5 with a Health stat of 200 gives 100, all of it put into HealPerTick.
        const int amount = FractionOfStat(HealPercent, static_cast<float>(owner->Stats().Health));
        StatsChanger::BuffToCharacter(*_healing, *owner, [amount](Healing& copy) {
            copy.LifeTime = 1;
            copy.HealPerTick = amount;
        });
    }
    // Outside the condition, so the perk also goes off when no heal was possible.
    DisablePerc();
}

} // namespace Abilities
