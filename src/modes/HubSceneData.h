#pragma once

#include "modes/BattleSceneData.h"
#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string>
#include <vector>

namespace Modes {

// A flat trigger area on the hub's ground.
struct HubZoneData {
    // Centre on the ground (y 0) and size along x and z.
    Core::Vector3 Position;
    float Width = 4.0f;
    float Depth = 4.0f;
    Media::Color Color;
    // Written on the ground over the zone so the player knows where it leads; empty: none.
    std::string Label;
};

// The designer data of the hub scene, as read from assets/hub.json. The player arrives at the
// origin, which lies in none of the zones.
struct HubSceneData {
    float GroundSize = 30.0f;
    Media::Color GroundColor;
    std::vector<BattleObstacleData> Obstacles;
    HubZoneData Healer;
    HubZoneData Menu;
    HubZoneData Battle;
    // What one heal bought at the healer costs.
    int HealPrice = 50;
};

} // namespace Modes
