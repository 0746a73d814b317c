#include "ai/conditions/IsInZoneCenter.h"

#include "ai/AiInput.h"
#include "modes/BRState.h"

namespace AI {

IsInZoneCenter::IsInZoneCenter(bool desired, std::shared_ptr<const Modes::BRState> battleRoyale)
    : AiCondition(desired), _br(std::move(battleRoyale)), _circleCenter(_br->ZoneCenter) {}

bool IsInZoneCenter::Check(AiInput& ai) {
    return (Core::Vector3::Distance(ai.Position(), _circleCenter) < _br->MinimalZoneRadius()) == Desired();
}

} // namespace AI
