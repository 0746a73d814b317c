/*
 * Divides the carrier's speed while attached and, on each tick, probes for the tagged area before
 * dealing damage.
 */
#include "abilities/changers/SlowingDot.h"

#include "abilities/areas/AreaProbe.h"
#include "characters/Character.h"

namespace Abilities {

void SlowingDot::OnAdd() {
    CurrentCharacter()->Stats().Speed /= SpeedDevider;
    // Keeps IsStatus true until a tick has probed.
    _isInDotArea = true;
}

void SlowingDot::OnEnd() { CurrentCharacter()->Stats().Speed *= SpeedDevider; }

void SlowingDot::OnTimeAction() {
    _isInDotArea = StandsInArea(*this, DotAreaTag, AreaProbeRadius);
    if (!_isInDotArea) {
        // Leaving skips this tick's hit.
        Remove();
        return;
    }
    CurrentCharacter()->TryDamage(DamagePerTick, Sender.Get(), true);
}

} // namespace Abilities
