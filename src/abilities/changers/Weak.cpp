/*
 * Locks the carrier's attacks on attach and unlocks them on removal, with the effect running in
 * between.
 */
#include "abilities/changers/Weak.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void Weak::OnAdd() {
    CurrentCharacter()->SetAttackLocked(true);
    PlayFx(_fx);
}

void Weak::OnEnd() {
    CurrentCharacter()->SetAttackLocked(false);
    StopFx(_fx);
}

} // namespace Abilities
