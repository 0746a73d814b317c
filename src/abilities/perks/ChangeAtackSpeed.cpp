/*
 * Attaches a cooldown changer to the owner on enabling and removes that same copy on disabling.
 */
#include "abilities/perks/ChangeAtackSpeed.h"

#include "abilities/changers/ChangeCooldown.h"
#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void ChangeAtackSpeed::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    ChangeCooldown* buff = _buff.Get();
    if (!owner || !buff)
        return;
    _perc = &StatsChanger::BuffToCharacter(*buff, *owner, [this](ChangeCooldown& copy) {
        // Endless, so that the perk's switching off ends the change and not a timer. The
        // template's other settings stay as they are.
        copy.Endless = true;
        copy.Attack1CooldownDelta = Attack1CooldownDelta;
        copy.Attack2CooldownDelta = Attack2CooldownDelta;
    });
}

void ChangeAtackSpeed::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
