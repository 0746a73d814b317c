/*
 * Moves the bot's active point directly away from its enemy and lifts its aggression for a set
 * time. The point is computed first and then pulled inside the zone; the routine puts the earlier
 * aggression back after its wait. Each entry also uses up one retreat.
 */
#include "ai/actions/FindRetreatTarget.h"

#include "ai/AiInput.h"
#include "ai/conditions/IsReadyForRetreat.h"
#include "ai/senses/IMatchState.h"
#include "ai/senses/PointOfInterest.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/Transform.h"

namespace AI {

void FindRetreatTarget::OnStateEnter(AiInput& ai) {
    const Core::Vector3 self = ai.GetTransform().Position();
    Characters::Character* top = nullptr;
    // With no enemy known, a point ahead of the body stands in for one, so the bot backs away.
    const Core::Vector3 threat = ai.AgroTable().TopAgroExist(top)
                                     ? top->GetTransform().Position()
                                     : self + ai.Character().Control->CurrentBodyTransf().Forward();
    const Core::Vector3 away = (self - threat).Normalized();
    const Core::Vector3 candidate = self + away * _retreatDistance;

    Core::Vector3 offset = candidate - _br->SafeZoneCenter();
    const float limit = _br->SafeZoneRadius() - ZoneEdgeMargin;
    // With a radius of 50 the limit is 46.5, so an offset of length 60 is scaled by 0.775 to 46.5.
    if (offset.SqrMagnitude() > limit * limit)
        offset = offset * (limit / offset.Magnitude());
    if (const auto& point = ai.ActivePOI())
        point->SetPosition(_br->SafeZoneCenter() + offset);

    _retreatReadyChecker->SetRetreatsCount(_retreatReadyChecker->RetreatsCount() - 1);
    ai.TargetReached = false;
    ai.StartRoutine(NonAggressiveTimer(ai));
}

Core::Routine FindRetreatTarget::NonAggressiveTimer(AiInput& ai) {
    _wasAggressive = ai.IsAggressive;
    ai.IsAggressive = false;
    co_await Core::WaitForSeconds(_timer);
    ai.IsAggressive = _wasAggressive;
}

} // namespace AI
