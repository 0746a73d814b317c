/*
 * Reads the active point anew at each check and compares strictly, so a bot exactly at the
 * distance is not closer.
 */
#include "ai/conditions/DistanceToPOILessThan.h"

#include "ai/AiInput.h"
#include "ai/senses/PointOfInterest.h"

namespace AI {

bool DistanceToPOILessThan::Check(AiInput& ai) {
    const auto& point = ai.ActivePOI();
    if (!point)
        return !Desired();
    return (Core::Vector3::Distance(ai.Position(), point->Position()) < _targetDistance) == Desired();
}

} // namespace AI
