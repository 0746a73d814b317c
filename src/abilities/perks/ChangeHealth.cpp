/*
 * Attaches a maximum health changer to the owner on enabling and removes it on disabling.
 */
#include "abilities/perks/ChangeHealth.h"

#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void ChangeHealth::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    ChangeMaxHealth* buff = Buff.Get();
    if (!owner || !buff)
        return;
    // Only the delta is replaced; the copy keeps the template's other settings.
    _perc = &StatsChanger::BuffToCharacter(*buff, *owner,
                                           [this](ChangeMaxHealth& copy) { copy.HealthDelta = HealthDelta; });
}

void ChangeHealth::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
