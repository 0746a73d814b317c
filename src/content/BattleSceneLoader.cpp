#include "content/BattleSceneLoader.h"

#include "content/JsonReader.h"
#include "content/PickupTemplates.h"
#include "progression/SavedValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string_view>

namespace Content {

namespace {

constexpr std::string_view ObstacleKinds[] = {"Solid", "Water"};

float ReadFloat(const JsonReader& reader, std::string_view key, const NumberRange& range) {
    return static_cast<float>(reader.Number(key, range));
}

float ReadFloat(const JsonReader& reader, std::string_view key, const NumberRange& range, float fallback) {
    return static_cast<float>(reader.Number(key, range, fallback));
}

Media::Color ReadColor(const JsonReader& reader) {
    const std::string text = reader.Json().is_string() ? reader.AsString() : std::string();
    const bool wellFormed = text.size() == 7 && text[0] == '#' &&
                            std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
    if (!wellFormed)
        reader.FailExpected("a colour \"#rrggbb\"");
    const auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1.0f};
}

Media::Color Color(const JsonReader& reader, std::string_view key) {
    return ReadColor(reader.Member(key, "a colour \"#rrggbb\""));
}

// [x, z] on the ground; it must lie within half of the ground's side from the centre.
Core::Vector3 GroundPoint(const JsonReader& reader, std::string_view key, float half) {
    const std::vector<JsonReader> xz = reader.Array(key, 2, 2);
    const NumberRange within = NumberRange::Between(-half, half);
    return {static_cast<float>(xz[0].AsNumber(within)), 0.0f, static_cast<float>(xz[1].AsNumber(within))};
}

// A pickup id, checked against the catalog when there is one.
std::string PickupId(const JsonReader& reader, std::string_view key, const PickupTemplates* pickups,
                     bool needsChanger) {
    const JsonReader id = reader.Member(key, "a pickup id");
    std::string name = id.AsName();
    if (pickups && !pickups->Find(name))
        id.Fail("no pickup has this id");
    if (pickups && needsChanger && !pickups->FindChanger(name))
        id.Fail("this pickup gives no changer");
    return name;
}

Modes::BattleModeSettings ReadMode(const JsonReader& reader) {
    reader.AllowKeys(
        {"MaxBotsOnScene", "StartingZoneRadius", "MinimalZoneRadius", "ZoneSpeed", "OutZoneDamage", "DebugMode"});
    Modes::BattleModeSettings mode;
    mode.MaxBotsOnScene = reader.Int("MaxBotsOnScene", NumberRange::Between(0, 19));
    mode.StartingZoneRadius = ReadFloat(reader, "StartingZoneRadius", NumberRange::Above(0));
    mode.MinimalZoneRadius = ReadFloat(reader, "MinimalZoneRadius", NumberRange::Between(0, mode.StartingZoneRadius));
    mode.ZoneSpeed = ReadFloat(reader, "ZoneSpeed", NumberRange::AtLeast(0));
    mode.OutZoneDamage = reader.Int("OutZoneDamage", NumberRange::AtLeast(0));
    mode.DebugMode = reader.Bool("DebugMode", false);
    return mode;
}

Modes::BattlePickupSettings ReadPickupSettings(const JsonReader& reader, const PickupTemplates* pickups) {
    reader.AllowKeys({"HeapsMinScale", "HeapsMaxScale", "HeapsRadius", "RoadSpawnChance", "RoadsDencity", "RoadJitter",
                      "ExpSphere", "Generic", "RoadChanger"});
    Modes::BattlePickupSettings settings;
    settings.HeapsMinScale = reader.Int("HeapsMinScale", NumberRange::AtLeast(0));
    settings.HeapsMaxScale = reader.Int("HeapsMaxScale", NumberRange::AtLeast(settings.HeapsMinScale));
    settings.HeapsRadius = reader.Int("HeapsRadius", NumberRange::AtLeast(0));
    settings.RoadSpawnChance = ReadFloat(reader, "RoadSpawnChance", NumberRange::Between(0, 1));
    settings.RoadsDencity = reader.Int("RoadsDencity", NumberRange::AtLeast(1));
    settings.RoadJitter = ReadFloat(reader, "RoadJitter", NumberRange::AtLeast(0));
    settings.ExpSphere = PickupId(reader, "ExpSphere", pickups, false);
    settings.Generic = PickupId(reader, "Generic", pickups, false);
    settings.RoadChanger = PickupId(reader, "RoadChanger", pickups, true);
    return settings;
}

Modes::BattleGridSettings ReadGrid(const JsonReader& reader) {
    reader.AllowKeys({"CellSize", "Clearance"});
    Modes::BattleGridSettings grid;
    grid.CellSize = ReadFloat(reader, "CellSize", NumberRange::Between(0.25, 4));
    grid.Clearance = ReadFloat(reader, "Clearance", NumberRange::Between(0, 2));
    return grid;
}

Modes::BattleObstacleData ReadObstacle(const JsonReader& reader, float half) {
    reader.ExpectObject();
    reader.AllowKeys({"Kind", "Position", "Size", "RotationY", "Shape", "Color"});
    Modes::BattleObstacleData obstacle;
    obstacle.Kind = static_cast<Modes::BattleObstacleKind>(reader.Choice("Kind", ObstacleKinds));
    obstacle.Position = GroundPoint(reader, "Position", half);
    const std::vector<JsonReader> size = reader.Array("Size", 3, 3);
    const auto axis = [&](std::size_t i) { return static_cast<float>(size[i].AsNumber(NumberRange::Above(0))); };
    obstacle.Size = {axis(0), axis(1), axis(2)};
    obstacle.RotationY = ReadFloat(reader, "RotationY", NumberRange::Between(-360, 360), 0.0f);
    obstacle.Shape = reader.Name("Shape", "box");
    obstacle.Color = Color(reader, "Color");
    return obstacle;
}

Modes::BattleHeapData ReadHeap(const JsonReader& reader, float half, const PickupTemplates* pickups) {
    reader.ExpectObject();
    reader.AllowKeys({"Position", "Bag", "Count", "Radius"});
    Modes::BattleHeapData heap;
    heap.Position = GroundPoint(reader, "Position", half);
    for (const JsonReader& entry : reader.Array("Bag", 1)) {
        entry.ExpectObject();
        entry.AllowKeys({"Pickup", "Weight"});
        Modes::BattleBagEntry item;
        item.Pickup = PickupId(entry, "Pickup", pickups, true);
        item.Weight = ReadFloat(entry, "Weight", NumberRange::Above(0));
        heap.Bag.push_back(std::move(item));
    }
    if (reader.Has("Count"))
        heap.Count = reader.Int("Count", NumberRange::AtLeast(1));
    if (reader.Has("Radius"))
        heap.Radius = reader.Int("Radius", NumberRange::AtLeast(1));
    return heap;
}

Modes::BattleAmbientData ReadAmbient(const JsonReader& reader) {
    reader.AllowKeys({"Name", "Duration", "Looping"});
    Modes::BattleAmbientData ambient;
    ambient.Name = reader.Name("Name");
    ambient.Duration = ReadFloat(reader, "Duration", NumberRange::Above(0));
    ambient.Looping = reader.Bool("Looping");
    return ambient;
}

Modes::BattleMapData ReadMap(const JsonReader& reader, const Modes::BattleModeSettings& mode,
                             const PickupTemplates* pickups) {
    reader.ExpectObject();
    reader.AllowKeys({"Name", "GroundSize", "GroundColor", "Obstacles", "Heaps", "Ambient"});
    Modes::BattleMapData map;
    map.Name = reader.Name("Name");
    // Spawn points and the sphere scatter reach half the starting radius from the centre.
    map.GroundSize = ReadFloat(reader, "GroundSize", NumberRange::AboveUpTo(mode.StartingZoneRadius, 1000));
    map.GroundColor = Color(reader, "GroundColor");
    const float half = map.GroundSize * 0.5f;
    for (const JsonReader& obstacle : reader.OptionalArray("Obstacles"))
        map.Obstacles.push_back(ReadObstacle(obstacle, half));
    for (const JsonReader& heap : reader.OptionalArray("Heaps"))
        map.Heaps.push_back(ReadHeap(heap, half, pickups));
    map.Ambient = ReadAmbient(reader.Object("Ambient"));
    return map;
}

} // namespace

Modes::BattleSceneData LoadBattleScene(const std::filesystem::path& file, const PickupTemplates* pickups) {
    return ReadBattleScene(JsonDocument::Read(file), pickups);
}

Modes::BattleSceneData ReadBattleScene(const JsonDocument& document, const PickupTemplates* pickups) {
    const JsonReader root(document);
    root.ExpectObject();
    root.AllowKeys({"Mode", "Pickups", "Grid", "Maps"});
    Modes::BattleSceneData data;
    data.Mode = ReadMode(root.Object("Mode"));
    data.Pickups = ReadPickupSettings(root.Object("Pickups"), pickups);
    data.Grid = ReadGrid(root.Object("Grid"));
    constexpr auto maps = static_cast<std::size_t>(Progression::SavedValues::BattleMapsCount);
    std::set<std::string, std::less<>> names;
    for (const JsonReader& entry : root.Array("Maps", maps, maps)) {
        Modes::BattleMapData map = ReadMap(entry, data.Mode, pickups);
        if (!names.insert(map.Name).second)
            entry.FailAt("Name", "another map already has the name \"" + map.Name + "\"");
        data.Maps.push_back(std::move(map));
    }
    return data;
}

void LinkPickups(Modes::BattleContent& content, const PickupTemplates& pickups) {
    content.FindPickup = [pickups](std::string_view id) { return pickups.Find(id); };
    content.FindChanger = [pickups](std::string_view id) { return pickups.FindChanger(id); };
}

} // namespace Content
