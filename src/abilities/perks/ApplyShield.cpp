/*
 * Attaches one shield changer to the owner when the perk goes on and takes it off when the perk
 * goes off.
 */
#include "abilities/perks/ApplyShield.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "characters/Character.h"

namespace Abilities {

void ApplyShield::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (!owner)
        return;
    // The perk's own settings replace the template's.
    const auto configure = [this](Shield& copy) {
        copy.Endless = Endless;
        copy.Second = Second;
        copy.Indestructible = Indestructible;
        copy.SetAbsorbed(Absorbed);
    };
    // The member hides the type of the same name, so the type needs its namespace here. When both
    // templates are set, only this one is used.
    if (Abilities::FixedAttackShield* shield = FixedAttackShield.Get())
        _faShield = &StatsChanger::BuffToCharacter(*shield, *owner, configure);
    else if (Abilities::FixedDamageShield* shield = FixedDamageShield.Get())
        _fdShield = &StatsChanger::BuffToCharacter(*shield, *owner, configure);
}

void ApplyShield::OnPercDisable() {
    // One enabling fills at most one of the two references, so both are passed on without asking
    // which was used.
    RemoveChanger(_faShield);
    RemoveChanger(_fdShield);
}

} // namespace Abilities
