/*
 * Reads the zone from the battle mode on each physics step and fits the ring to it. Awake has to
 * run before the first FixedUpdate, because it records the height scale that each resize reuses.
 */
#include "modes/BattleRoyaleVisualer.h"

#include "modes/BattleRoyale.h"
#include "platform/core/CloneContext.h"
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
    // A zone radius of 60 gives x and z scales of 120, since the ring is 1 across at scale 1.
    const float diameter = 2.0f * zone.CurrentZoneRadius;
    _form = {diameter, _standartY, diameter};
    ring->GetTransform().SetLocalScale(_form);
    ring->GetTransform().SetPosition(zone.ZoneCenter);
}

void BattleRoyaleVisualer::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const BattleRoyaleVisualer&>(source);
    _battleRoyale = context.Map(s._battleRoyale);
    _radious = context.Map(s._radious);
}

} // namespace Modes
