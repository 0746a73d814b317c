/*
 * Turns each hit reported by the owner's main attack into a heal, through a listener that lasts
 * from enable to disable.
 */
#include "abilities/perks/LifeStealing.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "characters/actions/AtackAction.h"

namespace Abilities {

void LifeStealing::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    AtackAction* attack = owner ? owner->AttactAbility.Get() : nullptr;
    if (!attack)
        return;
    _atack1Listener = attack->OnHitTarget.AddListener(*this, [this](Characters::Character&) { OnHitTarget(); });
}

void LifeStealing::OnPercDisable() { _atack1Listener.Disconnect(); }

void LifeStealing::OnHitTarget() {
    // The damage stat is read at every hit, so a change to it after enabling changes the next
    // heal.
    if (Characters::Character* owner = CurrentCharacter.Get())
        owner->Heal(FractionOfStat(StealPercent, static_cast<float>(owner->Stats().Damage)), true);
}

} // namespace Abilities
