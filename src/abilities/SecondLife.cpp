/*
 * Keeps a Revive changer on the owner while the perk is enabled, remembering the attached copy so
 * that disabling the perk removes that one and not the template.
 */
#include "abilities/SecondLife.h"

#include "abilities/ChangerSupport.h"
#include "abilities/Revive.h"
#include "characters/Character.h"

namespace Abilities {

void SecondLife::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (owner && _revive)
        _perc = &StatsChanger::BuffToCharacter(*_revive, *owner);
}

void SecondLife::OnPercDisable() { RemoveChanger(_perc); }

} // namespace Abilities
