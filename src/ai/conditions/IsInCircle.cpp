/*
 * The radius is asked at each check, so it follows the zone, while the centre stays fixed.
 */
#include "ai/conditions/IsInCircle.h"

#include "ai/AiInput.h"
#include "ai/senses/IMatchState.h"

#include <algorithm>

namespace AI {

// _br is declared before _circleCenter and so is set first; the centre must be read through it, as
// the parameter has been moved from.
IsInCircle::IsInCircle(bool desired, std::shared_ptr<const IMatchState> battleRoyale, float offset)
    : AiCondition(desired), _br(std::move(battleRoyale)), _circleCenter(_br->SafeZoneCenter()), _offset(offset) {}

bool IsInCircle::Check(AiInput& ai) {
    const float radius = std::max(0.0f, _br->SafeZoneRadius() + _offset);
    return (Core::Vector3::Distance(ai.Position(), _circleCenter) < radius) == Desired();
}

} // namespace AI
