#pragma once

#include "content/JsonReader.h"
#include "modes/BattleSceneData.h"
#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string_view>

// Readers shared by the scene files (maps, hub): colours, ground points and obstacles.
namespace Content::SceneJson {

// "#rrggbb" at key.
Media::Color Color(const JsonReader& reader, std::string_view key);
// [x, z] on the ground; it must lie within half of the ground's side from the centre.
Core::Vector3 GroundPoint(const JsonReader& reader, std::string_view key, float half);
// { "Kind": "Solid" | "Water", "Position": [x, z], "Size": [x, y, z], "RotationY"?, "Shape"?, "Color" }
Modes::BattleObstacleData Obstacle(const JsonReader& reader, float half);

} // namespace Content::SceneJson
