/*
 * Attaches a revive changer to the owner at enable and keeps the reference that disable needs to
 * take it off again.
 */
#include "abilities/perks/SecondLife.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/Revive.h"
#include "characters/Character.h"

namespace Abilities {

void SecondLife::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (owner && _revive)
        _perc = &StatsChanger::BuffToCharacter(*_revive, *owner);
}

void SecondLife::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
