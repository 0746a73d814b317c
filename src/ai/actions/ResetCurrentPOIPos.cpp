#include "ai/actions/ResetCurrentPOIPos.h"

#include "ai/AiInput.h"
#include "ai/senses/PointOfInterest.h"
#include "modes/BRState.h"
#include "platform/core/World.h"

namespace AI {

float ResetCurrentPOIPos::ClampLowerFirst(float value, float lower, float upper) {
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

void ResetCurrentPOIPos::OnStateEnter(AiInput& ai) {
    const Modes::BRState& zone = *_battleRoyale;
    const Core::Vector3 s = ai.GetWorld().GetRandom().InsideUnitSphere();
    const Core::Vector3 mode = zone.OwnerPosition();
    float x = mode.x + s.x * zone.MapRadius();
    float z = mode.z + s.z * zone.MapRadius();
    const float r = zone.CurrentZoneRadius;
    x = ClampLowerFirst(x, zone.ZoneCenter.x - r + _offset, zone.ZoneCenter.x + r - _offset);
    z = ClampLowerFirst(z, zone.ZoneCenter.z - r + _offset, zone.ZoneCenter.z + r - _offset);
    if (const auto& point = ai.ActivePOI())
        point->SetPosition({x, 0.0f, z});
}

} // namespace AI
