#pragma once

#include "content/JsonDocument.h"
#include "modes/HubSceneData.h"

#include <filesystem>

namespace Content {

// Reads the hub scene's designer data (assets/hub.json):
//   { "GroundSize", "GroundColor": "#rrggbb",
//     "Obstacles": [ { "Kind", "Position": [x, z], "Size": [x, y, z], "RotationY"?, "Shape"?, "Color" } ]?,
//     "Zones": { "Healer" | "Menu" | "Battle": { "Position": [x, z], "Size": [x, z], "Color" } },
//     "HealPrice" }
// Zones lie on the ground, keep clear of the origin (where the player arrives) and of each
// other. Anything else throws one ContentError and gives nothing.
Modes::HubSceneData LoadHubScene(const std::filesystem::path& file);
Modes::HubSceneData ReadHubScene(const JsonDocument& document);

} // namespace Content
