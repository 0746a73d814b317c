/*
 * Adds Modificator to the carrier's damage stat and later subtracts it, so it must not change
 * while attached.
 */
#include "abilities/changers/DamageBoost.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void DamageBoost::OnAdd() {
    CurrentCharacter()->Stats().Damage += Modificator;
    PlayFx(_fx);
}

void DamageBoost::OnEnd() {
    CurrentCharacter()->Stats().Damage -= Modificator;
    StopFx(_fx);
}

} // namespace Abilities
