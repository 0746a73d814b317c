/*
 * Copies the battle mode's current zone into the ring's transform on each physics step, or does
 * nothing while either object is missing.
 */
#include "modes/BattleRoyaleVisualer.h"

#include "modes/BattleRoyale.h"
#include "platform/core/GameObject.h"

namespace Modes {

void BattleRoyaleVisualer::Awake() {
    if (Core::GameObject* ring = _radious.Get())
        _standartY = ring->GetTransform().LocalScale().y;
}

void BattleRoyaleVisualer::FixedUpdate() {
    BattleRoyale* mode = _battleRoyale.Get();
    Core::GameObject* ring = _radious.Get();
    if (!mode || !ring)
        return;
    const BRState& zone = mode->Info();
    // The ring's scale is its width, so a radius of 30 gives 60.
    const float diameter = 2.0f * zone.CurrentZoneRadius;
    _form = {diameter, _standartY, diameter};
    ring->GetTransform().SetLocalScale(_form);
    ring->GetTransform().SetPosition(zone.ZoneCenter);
}

} // namespace Modes
