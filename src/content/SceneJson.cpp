/*
 * Turns pieces of scene JSON into typed values and checks their ranges on the way. Obstacle builds
 * on Color and GroundPoint, so a change to either also reaches the obstacles.
 */
#include "content/SceneJson.h"

#include "content/ColorReader.h"
#include "content/NumberRange.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Content::SceneJson {

namespace {

// The order must match BattleObstacleKind, because the position found by Choice is cast straight
// to that enum.
constexpr std::string_view ObstacleKinds[] = {"Solid", "Water"};

} // namespace

Media::Color Color(const JsonReader& reader, std::string_view key) {
    return ReadColor(reader.Member(key, "a colour \"#rrggbb\""));
}

Core::Vector3 GroundPoint(const JsonReader& reader, std::string_view key, float half) {
    const std::vector<JsonReader> xz = reader.Array(key, 2, 2);
    const NumberRange within = NumberRange::Between(-half, half);
    // The second number is Z, not Y, and the height is 0. With half 20, both must lie in -20 to
    // 20.
    return {static_cast<float>(xz[0].AsNumber(within)), 0.0f, static_cast<float>(xz[1].AsNumber(within))};
}

Modes::BattleObstacleData Obstacle(const JsonReader& reader, float half) {
    reader.ExpectObject();
    reader.AllowKeys({"Kind", "Position", "Size", "RotationY", "Shape", "Color"});
    Modes::BattleObstacleData obstacle;
    obstacle.Kind = static_cast<Modes::BattleObstacleKind>(reader.Choice("Kind", ObstacleKinds));
    obstacle.Position = GroundPoint(reader, "Position", half);
    const std::vector<JsonReader> size = reader.Array("Size", 3, 3);
    const auto axis = [&](std::size_t i) {
        return static_cast<float>(size[i].AsNumber(NumberRange::AboveUpTo(0, MaxMapSize)));
    };
    obstacle.Size = {axis(0), axis(1), axis(2)};
    obstacle.RotationY = static_cast<float>(reader.Number("RotationY", NumberRange::Between(-360, 360), 0.0));
    obstacle.Shape = reader.Name("Shape", "box");
    obstacle.Color = Color(reader, "Color");
    return obstacle;
}

} // namespace Content::SceneJson
