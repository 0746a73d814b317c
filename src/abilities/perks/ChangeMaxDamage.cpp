/*
 * Attaches a damage changer to the owner on enabling and removes it on disabling.
 */
#include "abilities/perks/ChangeMaxDamage.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/DamageBoost.h"
#include "characters/Character.h"

namespace Abilities {

void ChangeMaxDamage::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    DamageBoost* buff = Buff.Get();
    if (!owner || !buff)
        return;
    _perc = &StatsChanger::BuffToCharacter(*buff, *owner, [this](DamageBoost& copy) {
        // Overrides a template with a time limit, so the boost lasts until OnPercDisable.
        copy.Endless = true;
        copy.Modificator = DamageDelta;
    });
}

void ChangeMaxDamage::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
