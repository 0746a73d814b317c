#pragma once

#include "content/JsonDocument.h"
#include "modes/BattleScene.h"
#include "modes/BattleSceneData.h"

#include <filesystem>

namespace Content {

class PerkTemplates;

class PickupTemplates;

// Reads the battle scene's designer data (assets/maps.json):
//   { "Mode": { "MaxBotsOnScene", "StartingZoneRadius", "MinimalZoneRadius", "ZoneSpeed",
//               "OutZoneDamage", "DebugMode"? },
//     "Pickups": { "HeapsMinScale", "HeapsMaxScale", "HeapsRadius", "RoadSpawnChance", "RoadsDencity",
//                  "RoadJitter", "ExpSphere", "Generic", "RoadChanger" },
//     "Grid": { "CellSize", "Clearance" },
//     "Maps": [ { "Name", "GroundSize", "GroundColor": "#rrggbb",
//                 "Obstacles": [ { "Kind": "Solid" | "Water", "Position": [x, z], "Size": [x, y, z],
//                                  "RotationY"?, "Shape"?, "Color" }, ... ],
//                 "Heaps": [ { "Position": [x, z], "Bag": [ { "Pickup", "Weight" }, ... ],
//                              "Count"?, "Radius"? }, ... ],
//                 "Ambient": { "Name", "Duration", "Looping" } } x 3 ] }
// Every map is larger than the starting zone's reach, and its obstacles and heaps stand on its
// ground. With a pickup catalog, every pickup id must name a pickup, the heaps' and the road's
// ones a pickup that gives a changer. Anything else throws one ContentError and gives nothing.
Modes::BattleSceneData LoadBattleScene(const std::filesystem::path& file, const PickupTemplates* pickups = nullptr);
Modes::BattleSceneData ReadBattleScene(const JsonDocument& document, const PickupTemplates* pickups = nullptr);

// Points the content's pickup lookups at the catalog (a copy of it: the templates live in the
// world, so the catalog object itself need not outlive the content).
void LinkPickups(Modes::BattleContent& content, const PickupTemplates& pickups);

// What the battle's debug console hands out: "add.buff" every pickup's changer, by the
// pickups' order; the perk commands the changers the first perks of their kinds attach.
void LinkConsole(Modes::BattleContent& content, const PickupTemplates& pickups, const PerkTemplates& perks);

} // namespace Content
