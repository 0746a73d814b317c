/*
 * Scales a random draw in the unit ball to the map radius, drops its height, then clamps x and z
 * separately, so a draw beyond the square lands on its edge or corner.
 */
#include "ai/actions/ResetCurrentPOIPos.h"

#include "ai/AiInput.h"
#include "ai/senses/IMatchState.h"
#include "ai/senses/PointOfInterest.h"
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
    const IMatchState& zone = *_battleRoyale;
    const Core::Vector3 s = ai.GetWorld().GetRandom().InsideUnitSphere();
    const Core::Vector3 mode = zone.MapCenter();
    float x = mode.x + s.x * zone.MapRadius();
    float z = mode.z + s.z * zone.MapRadius();
    const float r = zone.SafeZoneRadius();
    const Core::Vector3 center = zone.SafeZoneCenter();
    // With centre 100, radius 50 and offset 3 the bounds are 53 and 147, so 20 becomes 53. With
    // radius 2 they cross at 101 and 99: 100 becomes 101, but 105 becomes 99.
    x = ClampLowerFirst(x, center.x - r + _offset, center.x + r - _offset);
    z = ClampLowerFirst(z, center.z - r + _offset, center.z + r - _offset);
    if (const auto& point = ai.ActivePOI())
        point->SetPosition({x, 0.0f, z});
}

} // namespace AI
