/*
 * Heals the owner once by a share of its Health stat, using a short Healing buff, and switches the
 * perk off again straight away.
 */
#include "abilities/FullHeal.h"

#include "abilities/ChangerSupport.h"
#include "abilities/Healing.h"
#include "characters/Character.h"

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
    // Reached without an owner or a template too, so the perk does not stay on waiting for them.
    DisablePerc();
}

} // namespace Abilities
