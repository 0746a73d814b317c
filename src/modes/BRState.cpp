/*
 * Builds the state of one stage and resolves its owner's position through a reference that can
 * become null. The constructor taking a balancer delegates to the one taking plain values, then
 * fills in the contestant count.
 */
#include "modes/BRState.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

namespace Modes {

BRState::BRState(Core::Component& br, int stage, int activeMapID, int startingAlivesCount, float minimalZoneRadius,
                 float startingZoneRadius)
    : Stage(stage), ActiveMapID(activeMapID), _startingAlivesCount(startingAlivesCount), _br(br),
      _minimalZoneRadius(minimalZoneRadius), _startingZoneRadius(startingZoneRadius) {}

// Without saved values the state falls back to stage 1 and map 0.
BRState::BRState(Core::Component& br, const Progression::ValuesBalancer& balancer, float minimalZoneRadius,
                 float startingZoneRadius)
    : BRState(br, balancer.Values ? balancer.Values->CurrentStage() + 1 : 1,
              balancer.Values ? balancer.Values->CurrentBattleMap() : 0, 0, minimalZoneRadius, startingZoneRadius) {
    // Done in the body because the lookup needs Stage, which the delegated constructor has just
    // set. A saved stage of 2 gives Stage 3, and 9 enemies there would make 10 contestants.
    _startingAlivesCount = balancer.EnemiesOnMapCount(Stage) + 1;
}

Core::Transform* BRState::OwnerTransform() const {
    Core::Component* owner = _br.Get();
    return owner ? &owner->GetTransform() : nullptr;
}

Core::Vector3 BRState::OwnerPosition() const {
    Core::Transform* transform = OwnerTransform();
    return transform ? transform->Position() : Core::Vector3::Zero();
}

} // namespace Modes
