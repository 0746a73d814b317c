/*
 * Makes the carrier invulnerable and counts hits through its OnTakeHit event until removal.
 */
#include "abilities/changers/FixedAttackShield.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void FixedAttackShield::OnAdd() {
    Characters::Character& carrier = *CurrentCharacter();
    carrier.SetInvulnerable(true);
    _hitListener = carrier.OnTakeHit.AddListener(*this, [this](int, Characters::Character*, bool) { OnHit(); });
    PlayFx(_fx);
}

void FixedAttackShield::OnEnd() {
    Characters::Character& carrier = *CurrentCharacter();
    carrier.SetInvulnerable(false);
    _hitListener.Disconnect();
    StopFx(_fx);
}

// Only counts: at 0 IsStatus turns false, and hits landing before the shield leaves push the count
// below 0.
void FixedAttackShield::OnHit() {
    if (!Indestructible)
        --AbsorbedAttack;
}

} // namespace Abilities
