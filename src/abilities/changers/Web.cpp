/*
 * Locks attacks and divides speed on attach, undoes both on removal, and probes for the web each
 * tick.
 */
#include "abilities/changers/Web.h"

#include "abilities/areas/AreaProbe.h"
#include "characters/Character.h"

namespace Abilities {

void Web::OnAdd() {
    Characters::Character& carrier = *CurrentCharacter();
    carrier.SetAttackLocked(true);
    carrier.Stats().Speed /= SpeedDevider;
    // Set here because IsStatus reads it before any tick has probed.
    _isInWeb = true;
}

void Web::OnEnd() {
    Characters::Character& carrier = *CurrentCharacter();
    carrier.SetAttackLocked(false);
    carrier.Stats().Speed *= SpeedDevider;
}

void Web::OnTimeAction() {
    _isInWeb = StandsInArea(*this, WebTag, AreaProbeRadius);
    if (!_isInWeb)
        Remove();
}

} // namespace Abilities
