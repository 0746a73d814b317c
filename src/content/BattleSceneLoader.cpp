/*
 * Turns the battle scene's JSON into plain settings and map data, and ties pickup and perk
 * templates to the battle's content. ReadBattleScene goes section by section through readers that
 * name their allowed keys, so a misspelt key is an error and not a silent default. Mode has to be
 * read before Maps, because the starting zone radius bounds the ground size, and half the ground
 * size then bounds obstacles and heaps. LinkPickups and LinkConsole work on templates that already
 * exist and read no file.
 */
#include "content/BattleSceneLoader.h"

#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/perks/ChangeHealth.h"
#include "abilities/perks/ChangeMaxDamage.h"
#include "abilities/perks/ChangeMoveSpeed.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "content/JsonReader.h"
#include "content/PerkTemplates.h"
#include "content/PickupTemplates.h"
#include "content/SceneJson.h"
#include "progression/SavedValues.h"

#include <cmath>
#include <set>
#include <string_view>

namespace Content {

namespace {

// Each pickup of a heap is an object on the field; more than this would be a slip.
constexpr int MaxHeapPickups = 1000;

float ReadFloat(const JsonReader& reader, std::string_view key, const NumberRange& range) {
    return static_cast<float>(reader.Number(key, range));
}

// A pickup id, checked against the catalog when there is one.
std::string PickupId(const JsonReader& reader, std::string_view key, const PickupTemplates* pickups,
                     bool needsChanger) {
    // The failures below are raised on the id's own reader, so they point at the id and not at the
    // object around it. Without a catalog the id is read as a name and returned unchecked.
    const JsonReader id = reader.Member(key, "a pickup id");
    std::string name = id.AsName();
    if (pickups && !pickups->Find(name))
        id.Fail("no pickup has this id");
    // A pickup can exist and still give no changer, which is why this is a second test with its
    // own message.
    if (pickups && needsChanger && !pickups->FindChanger(name))
        id.Fail("this pickup gives no changer");
    return name;
}

Modes::BattleModeSettings ReadMode(const JsonReader& reader) {
    reader.AllowKeys(
        {"MaxBotsOnScene", "StartingZoneRadius", "MinimalZoneRadius", "ZoneSpeed", "OutZoneDamage", "DebugMode"});
    Modes::BattleModeSettings mode;
    mode.MaxBotsOnScene = reader.Int("MaxBotsOnScene", NumberRange::Between(0, 19));
    mode.StartingZoneRadius = ReadFloat(reader, "StartingZoneRadius", NumberRange::AboveUpTo(0, MaxMapSize));
    // The starting radius is the upper bound here, so it must be read first: with a start of 30
    // the minimal radius may be 0 to 30, and equal radii are accepted.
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
    // The minimum just read is the lower bound: after a HeapsMinScale of 3, a maximum of 3 passes
    // and 2 fails.
    settings.HeapsMaxScale = reader.Int("HeapsMaxScale", NumberRange::AtLeast(settings.HeapsMinScale));
    settings.HeapsRadius = reader.Int("HeapsRadius", NumberRange::Between(0, MaxMapSize));
    settings.RoadSpawnChance = ReadFloat(reader, "RoadSpawnChance", NumberRange::Between(0, 1));
    settings.RoadsDencity = reader.Int("RoadsDencity", NumberRange::AtLeast(1));
    settings.RoadJitter = ReadFloat(reader, "RoadJitter", NumberRange::Between(0, MaxMapSize));
    settings.ExpSphere = PickupId(reader, "ExpSphere", pickups, false);
    settings.Generic = PickupId(reader, "Generic", pickups, false);
    // Of the three ids in this section only the road's must give a changer; ExpSphere and Generic
    // need only exist.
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

// half is the distance from the ground's centre to its edge, and the heap's position is checked
// against it. The bag takes at least one entry, so a heap always has something to draw from.
Modes::BattleHeapData ReadHeap(const JsonReader& reader, float half, const PickupTemplates* pickups) {
    reader.ExpectObject();
    reader.AllowKeys({"Position", "Bag", "Count", "Radius"});
    Modes::BattleHeapData heap;
    heap.Position = SceneJson::GroundPoint(reader, "Position", half);
    for (const JsonReader& entry : reader.Array("Bag", 1)) {
        entry.ExpectObject();
        entry.AllowKeys({"Pickup", "Weight"});
        Modes::BattleBagEntry item;
        item.Pickup = PickupId(entry, "Pickup", pickups, true);
        // Zero is refused along with negative weights, so the bag's total is above zero.
        item.Weight = ReadFloat(entry, "Weight", NumberRange::Above(0));
        heap.Bag.push_back(std::move(item));
    }
    // Count and Radius are looked up only when present; a heap without them keeps the values
    // BattleHeapData starts with. A value that is given must be at least 1.
    if (reader.Has("Count"))
        heap.Count = reader.Int("Count", NumberRange::Between(1, MaxHeapPickups));
    if (reader.Has("Radius"))
        heap.Radius = reader.Int("Radius", NumberRange::Between(1, MaxMapSize));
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

// Needs the finished mode settings, as the ground must be larger than the starting zone radius:
// with a radius of 50, a GroundSize of 50 fails and 51 passes.
Modes::BattleMapData ReadMap(const JsonReader& reader, const Modes::BattleModeSettings& mode,
                             const PickupTemplates* pickups) {
    reader.ExpectObject();
    reader.AllowKeys({"Name", "GroundSize", "GroundColor", "Obstacles", "Heaps", "Ambient"});
    Modes::BattleMapData map;
    map.Name = reader.Name("Name");
    // Spawn points and the sphere scatter reach half the starting radius from the centre.
    map.GroundSize = ReadFloat(reader, "GroundSize", NumberRange::AboveUpTo(mode.StartingZoneRadius, MaxMapSize));
    map.GroundColor = SceneJson::Color(reader, "GroundColor");
    // The ground is centred on the origin, so a GroundSize of 60 gives positions a reach of 30
    // from the centre.
    const float half = map.GroundSize * 0.5f;
    for (const JsonReader& obstacle : reader.OptionalArray("Obstacles"))
        map.Obstacles.push_back(SceneJson::Obstacle(obstacle, half));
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
    // The same number is the lower and the upper bound of the array, so a file with one map too
    // few or too many is refused. Changing BattleMapsCount means changing the data file with it.
    constexpr auto maps = static_cast<std::size_t>(Progression::SavedValues::BattleMapsCount);
    std::set<std::string, std::less<>> names;
    for (const JsonReader& entry : root.Array("Maps", maps, maps)) {
        Modes::BattleMapData map = ReadMap(entry, data.Mode, pickups);
        // The set keeps its own copy of the name. The check has to come before the move below,
        // since both the insert and the message read map.Name.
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

// The buff list is rebuilt on each call, while the three effect fields are filled only if still
// empty, so an effect set beforehand is kept.
void LinkConsole(Modes::BattleContent& content, const PickupTemplates& pickups, const PerkTemplates& perks) {
    content.ConsoleBuffs.clear();
    // Pickups without a changer are skipped, so a buff's position in the list can differ from its
    // pickup's position among the ids.
    for (const std::string& id : pickups.Ids())
        if (Abilities::StatsChanger* changer = pickups.FindChanger(id))
            content.ConsoleBuffs.emplace_back(changer);
    for (const std::string& id : perks.Ids()) {
        // A null perk needs no test of its own: dynamic_cast of a null pointer gives null, and all
        // three branches are then passed over. The perks are visited in the order of their ids,
        // and the first of each type wins.
        const Abilities::PercBase* perc = perks.FindPerc(id);
        if (const auto* health = dynamic_cast<const Abilities::ChangeHealth*>(perc);
            health && !content.ConsoleHealthEffect)
            content.ConsoleHealthEffect = health->Buff;
        if (const auto* speed = dynamic_cast<const Abilities::ChangeMoveSpeed*>(perc);
            speed && !content.ConsoleSpeedEffect)
            content.ConsoleSpeedEffect = speed->Buff;
        if (const auto* damage = dynamic_cast<const Abilities::ChangeMaxDamage*>(perc);
            damage && !content.ConsoleDamageEffect)
            content.ConsoleDamageEffect = damage->Buff;
    }
}

} // namespace Content
