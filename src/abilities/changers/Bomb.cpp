/*
 * Counts ticks on the carrier, deals its damage once, and stays as a status until _timer is
 * reached.
 */
#include "abilities/changers/Bomb.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

// With a delay of 2 and a 3 s effect _timer is 5: ticks 1 and 2 pass, tick 3 blasts, and the
// status ends at tick 5.
void Bomb::OnAdd() { _timer = _blowUpDelay + Core::Mathf::RoundToInt(FxDuration(_fx)); }

void Bomb::OnTimeAction() {
    ++_seconds;
    if (_isBlownUp || _seconds <= _blowUpDelay)
        return;
    _isBlownUp = true;
    CurrentCharacter()->TryDamage(_blowDamage, Sender.Get(), true);
    PlayFx(_fx);
}

} // namespace Abilities
