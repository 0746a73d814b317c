/*
 * Works out whether the player needs an arrow back to the zone, and paints it with ImGui. Draw
 * collects the player, zone and canvas size and passes them to Find, which depends on its
 * arguments alone and returns nothing when no arrow is wanted. Find works on the ground plane (y =
 * 0), projects to the window, and keeps just a direction, which it then stretches from the
 * window's middle to the margin.
 */
#include "client/ZoneGuide.h"

#include "characters/Character.h"
#include "client/UiCanvas.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <imgui.h>

namespace Client {

namespace {

constexpr Media::Color Ring{0.35f, 0.7f, 1.0f, 1.0f};

bool OnScreen(const ScreenPoint& p, float width, float height) {
    return p.InFront && p.X >= 0 && p.X <= width && p.Y >= 0 && p.Y <= height;
}

ImU32 Col(const Media::Color& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

} // namespace

std::optional<ZoneGuide::Pointer> ZoneGuide::Find(const SceneFrame& scene, const ZoneView& zone,
                                                  const Core::Vector3& player, float width, float height,
                                                  float margin) {
    const Core::Vector3 flat{player.x - zone.Center.x, 0.0f, player.z - zone.Center.z};
    const float away = flat.Magnitude();
    // The second test matters when the radius is almost 0: it keeps the division by away below
    // from blowing up.
    if (away <= zone.Radius || away < 1e-3f)
        return std::nullopt; // safe
    const Core::Vector3 inward = flat * (-1.0f / away);
    // Minus, because inward points at the centre. With the centre at 0, radius 50 and the player
    // at x = 80, inward is -1 and the edge lands at x = 50.
    const Core::Vector3 edge{zone.Center.x - inward.x * zone.Radius, 0.0f, zone.Center.z - inward.z * zone.Radius};
    if (OnScreen(ProjectToScreen(scene.ViewProjection, edge, width, height), width, height))
        return std::nullopt; // the ring itself shows the way
    // The way on screen: from the player towards a point a little nearer the zone.
    const ScreenPoint from = ProjectToScreen(scene.ViewProjection, {player.x, 0.0f, player.z}, width, height);
    // One unit from the player is enough, as just the direction is used; the zone's edge itself
    // may lie behind the camera.
    const ScreenPoint to =
        ProjectToScreen(scene.ViewProjection, {player.x + inward.x, 0.0f, player.z + inward.z}, width, height);
    if (!from.InFront || !to.InFront)
        return std::nullopt;
    Core::Vector2 direction{to.X - from.X, to.Y - from.Y};
    const float length = direction.Magnitude();
    if (length < 1e-4f)
        return std::nullopt;
    direction = direction * (1.0f / length);
    // From the screen's middle along the way, to the margin's edge.
    const float halfW = std::max(width / 2 - margin, 1.0f), halfH = std::max(height / 2 - margin, 1.0f);
    // The nearer side wins. For 1280x720 and margin 90 the halves are 550 and 270; direction (0.8,
    // 0.6) gives 687.5 and 450, so the arrow sits at (1000, 630). 1e9 means that side is never
    // met; a unit direction always meets the other.
    const float reach = std::min(std::abs(direction.x) > 1e-4f ? halfW / std::abs(direction.x) : 1e9f,
                                 std::abs(direction.y) > 1e-4f ? halfH / std::abs(direction.y) : 1e9f);
    Pointer pointer;
    pointer.Position = {width / 2 + direction.x * reach, height / 2 + direction.y * reach};
    pointer.Direction = direction;
    pointer.Distance = static_cast<int>(std::ceil(away - zone.Radius));
    return pointer;
}

void ZoneGuide::Draw(Core::World& world, ImDrawList& list, const UiCanvas& canvas, const SceneFrame& scene,
                     double seconds) {
    const Characters::Character* player = Characters::Character::PlayerCharacter(world).Get();
    if (!scene.Zone || !player || !scene.HasCamera)
        return;
    const float s = canvas.Scale();
    const std::optional<Pointer> pointer = Find(scene, *scene.Zone, player->GetTransform().Position(),
                                                canvas.WindowWidth(), canvas.WindowHeight(), 90 * s);
    if (!pointer)
        return;
    const Core::Vector2 d = pointer->Direction;
    // The direction turned by a quarter, used to spread the arrow's base.
    const Core::Vector2 side{-d.y, d.x};
    const Core::Vector2 c = pointer->Position;
    // It pulses, so the eye finds it at the edge.
    const float pulse = 1.0f + 0.08f * static_cast<float>(std::sin(seconds * 6.0));
    const float r = 46 * s * pulse;
    list.AddCircleFilled(ImVec2(c.x, c.y), r, Col({0.05f, 0.08f, 0.16f, 0.75f}, 1.0f), 40);
    list.AddCircle(ImVec2(c.x, c.y), r, Col(Ring, 1.0f), 40, 4 * s);
    // Tip and base corners stay within 0.75 r of the centre, so the arrow fits its disc.
    const Core::Vector2 tip = c + d * (r * 0.75f);
    const Core::Vector2 back = c - d * (r * 0.45f);
    const Core::Vector2 left = back + side * (r * 0.55f), right = back - side * (r * 0.55f);
    list.AddTriangleFilled(ImVec2(tip.x, tip.y), ImVec2(left.x, left.y), ImVec2(right.x, right.y), Col(Ring, 1.0f));
    // The distance sits on the inner side of the arrow, towards the screen's middle.
    const Core::Vector2 label = c - d * (r + 34 * s);
    _text.Draw(list, fmt::format("Zone {} m", pointer->Distance), Media::Color::White(), 1.0f, label, 30 * s, true);
}

} // namespace Client
