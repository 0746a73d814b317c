/*
 * Turns the hub's designer data into the scene structure, checking values as they are read. The
 * ground size comes first, because half of it bounds the obstacles and zones. Each zone is tested
 * against the origin on its own, and the three are compared with each other once all are read. A
 * failed check throws, so the caller never receives partly filled data.
 */
#include "content/HubSceneLoader.h"

#include "content/JsonReader.h"
#include "content/NumberRange.h"
#include "content/SceneJson.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace Content {

namespace {

// Compares doubled centre distances with summed sizes, on x and on z. Widths 4 and 6 with centres
// 5 apart give 10 < 10, which is false: zones that only touch do not overlap.
bool Overlap(const Modes::HubZoneData& a, const Modes::HubZoneData& b) {
    return std::abs(a.Position.x - b.Position.x) * 2.0f < a.Width + b.Width &&
           std::abs(a.Position.z - b.Position.z) * 2.0f < a.Depth + b.Depth;
}

// An origin exactly on the edge counts as outside.
bool HoldsOrigin(const Modes::HubZoneData& zone) {
    return std::abs(zone.Position.x) * 2.0f < zone.Width && std::abs(zone.Position.z) * 2.0f < zone.Depth;
}

Modes::HubZoneData ReadZone(const JsonReader& reader, float half) {
    reader.AllowKeys({"Position", "Size", "Color", "Label"});
    Modes::HubZoneData zone;
    zone.Position = SceneJson::GroundPoint(reader, "Position", half);
    const std::vector<JsonReader> size = reader.Array("Size", 2, 2);
    zone.Width = static_cast<float>(size[0].AsNumber(NumberRange::AboveUpTo(0, 2 * half)));
    zone.Depth = static_cast<float>(size[1].AsNumber(NumberRange::AboveUpTo(0, 2 * half)));
    zone.Color = SceneJson::Color(reader, "Color");
    zone.Label = reader.String("Label", "");
    if (HoldsOrigin(zone))
        reader.Fail("the zone covers the origin, where the player arrives");
    return zone;
}

} // namespace

Modes::HubSceneData LoadHubScene(const std::filesystem::path& file) { return ReadHubScene(JsonDocument::Read(file)); }

Modes::HubSceneData ReadHubScene(const JsonDocument& document) {
    const JsonReader root(document);
    root.ExpectObject();
    root.AllowKeys({"GroundSize", "GroundColor", "Obstacles", "Zones", "HealPrice"});
    Modes::HubSceneData data;
    data.GroundSize = static_cast<float>(root.Number("GroundSize", NumberRange::Between(8, 200)));
    data.GroundColor = SceneJson::Color(root, "GroundColor");
    const float half = data.GroundSize * 0.5f;
    for (const JsonReader& obstacle : root.OptionalArray("Obstacles"))
        data.Obstacles.push_back(SceneJson::Obstacle(obstacle, half));
    const JsonReader zones = root.Object("Zones");
    zones.AllowKeys({"Healer", "Menu", "Battle"});
    data.Healer = ReadZone(zones.Object("Healer"), half);
    data.Menu = ReadZone(zones.Object("Menu"), half);
    data.Battle = ReadZone(zones.Object("Battle"), half);
    // Fails at the Zones object, as the problem lies between two zones rather than in one.
    if (Overlap(data.Healer, data.Menu) || Overlap(data.Healer, data.Battle) || Overlap(data.Menu, data.Battle))
        zones.Fail("two zones overlap, so one step would trigger both");
    data.HealPrice = root.Int("HealPrice", NumberRange::AtLeast(0));
    return data;
}

} // namespace Content
