/*
 * Asks the match state for the minimal radius at each check but for the centre just once.
 */
#include "ai/conditions/IsInZoneCenter.h"

#include "ai/AiInput.h"
#include "ai/senses/IMatchState.h"

namespace AI {

// The centre is read through _br, which is declared and set first; the parameter is already moved
// from here.
IsInZoneCenter::IsInZoneCenter(bool desired, std::shared_ptr<const IMatchState> battleRoyale)
    : AiCondition(desired), _br(std::move(battleRoyale)), _circleCenter(_br->SafeZoneCenter()) {}

bool IsInZoneCenter::Check(AiInput& ai) {
    return (Core::Vector3::Distance(ai.Position(), _circleCenter) < _br->MinimalZoneRadius()) == Desired();
}

} // namespace AI
