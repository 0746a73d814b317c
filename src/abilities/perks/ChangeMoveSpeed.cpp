/*
 * Attaches a speed changer to the owner on enabling and removes it on disabling.
 */
#include "abilities/perks/ChangeMoveSpeed.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/SpeedBoost.h"
#include "characters/Character.h"

namespace Abilities {

void ChangeMoveSpeed::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    SpeedBoost* buff = Buff.Get();
    if (!owner || !buff)
        return;
    _perc = &StatsChanger::BuffToCharacter(*buff, *owner, [this](SpeedBoost& copy) {
        // Overrides a template with a time limit, so the change lasts until OnPercDisable.
        copy.Endless = true;
        copy.Multiply = MultiplyOnDelta;
        copy.Modificator = MoveSpeedDelta;
    });
}

void ChangeMoveSpeed::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
