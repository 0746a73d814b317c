#pragma once

#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace Modes {

// The designer data of the battle scene, as read from assets/maps.json: the mode's and the
// pickup spawner's settings, the grid, and the battle maps. Plain values; the scene builder
// turns them into objects.

struct BattleModeSettings {
    int MaxBotsOnScene = 5;
    float StartingZoneRadius = 60.0f;
    float MinimalZoneRadius = 3.0f;
    float ZoneSpeed = 1.0f;
    int OutZoneDamage = 1;
    bool DebugMode = false;
};

struct BattlePickupSettings {
    int HeapsMinScale = 3;
    int HeapsMaxScale = 6;
    int HeapsRadius = 2;
    float RoadSpawnChance = 0.8f;
    int RoadsDencity = 1;
    float RoadJitter = 1.0f;
    // Pickup ids: the sphere scattered over the map, the generic pickup laid on roads, and the
    // pickup whose changer the road pickups give.
    std::string ExpSphere;
    std::string Generic;
    std::string RoadChanger;
};

struct BattleGridSettings {
    float CellSize = 1.0f;
    // Kept off obstacles, about a character's radius.
    float Clearance = 0.4f;
};

enum class BattleObstacleKind {
    // Walls and rocks: block walking and flying.
    Solid,
    // Pools: walking bots route round them, flying ones cross; nobody is stopped by them.
    Water,
};

struct BattleObstacleData {
    BattleObstacleKind Kind = BattleObstacleKind::Solid;
    // On the ground: y is the height of the obstacle's base (usually 0).
    Core::Vector3 Position;
    Core::Vector3 Size = Core::Vector3::One();
    // Turn about the vertical axis, degrees.
    float RotationY = 0.0f;
    std::string Shape = "box";
    Media::Color Color;
};

struct BattleBagEntry {
    std::string Pickup;
    float Weight = 1.0f;
};

struct BattleHeapData {
    Core::Vector3 Position;
    std::vector<BattleBagEntry> Bag;
    // The heap's own size and radius, replacing the spawner's.
    std::optional<int> Count;
    std::optional<int> Radius;
};

struct BattleAmbientData {
    std::string Name;
    float Duration = 5.0f;
    bool Looping = true;
};

struct BattleMapData {
    std::string Name;
    // Side of the square ground, centred on the scene's origin.
    float GroundSize = 70.0f;
    Media::Color GroundColor;
    std::vector<BattleObstacleData> Obstacles;
    std::vector<BattleHeapData> Heaps;
    BattleAmbientData Ambient;
};

struct BattleSceneData {
    BattleModeSettings Mode;
    BattlePickupSettings Pickups;
    BattleGridSettings Grid;
    // Index = map id.
    std::vector<BattleMapData> Maps;
};

} // namespace Modes
