/*
 * Adds a body to the frame either as one creature mesh or as a primitive with horns and eyes set
 * on it. For the second way the surface functions give positions on a shape of unit size, with y
 * from 0 at the bottom to 1 at the top and x and z centred on 0. The eye and horn code scales
 * those positions by the look, then applies the base matrix.
 */
#include "client/BodyDrawer.h"

#include "client/MeshLibrary.h"
#include "client/SceneFrame.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

constexpr int MaxEyes = 8;
constexpr int MaxHorns = 6;

// Points outside the shape count as 0 instead of giving NaN: the outermost of six horns sits at x
// = 0.55, past the half width of 0.5.
float SafeSqrt(float v) { return std::sqrt(std::max(v, 0.0f)); }

Media::Color Blend(const Media::Color& part, float alpha) { return part.WithAlpha(part.a * alpha); }

void DrawEyes(const Media::BodyLook& look, Primitive shape, const glm::mat4& base, float alpha, SceneFrame& frame) {
    const int eyes = std::clamp(look.Eyes, 0, MaxEyes);
    const Core::Vector3& s = look.Scale;
    // One radius from the smaller of width and height keeps eyes round on a stretched body.
    const float radius = std::max(0.05f, 0.13f * std::min(std::abs(s.x), std::abs(s.y)));
    const int rows = eyes > 4 ? 2 : 1;
    int placed = 0;
    for (int row = 0; row < rows; ++row) {
        // The upper row takes the odd eye: five split into 3 and 2.
        const int inRow = row == 0 ? (eyes + rows - 1) / rows : eyes - placed;
        const float y = rows == 1 ? 0.68f : (row == 0 ? 0.78f : 0.56f);
        const float spacing = std::min(0.24f, 0.7f / static_cast<float>(std::max(inRow, 1)));
        for (int k = 0; k < inRow; ++k, ++placed) {
            const float x = (static_cast<float>(k) - static_cast<float>(inRow - 1) / 2) * spacing;
            const float z = BodyDrawer::FrontSurface(shape, x, y);
            const Core::Vector3 at{x * s.x, y * s.y, z * s.z};
            frame.Add(Primitive::Dot, base * ModelMatrix(at, {}, Core::Vector3::One() * (2 * radius)),
                      Blend(Media::Color::White(), alpha));
            // The pupil is half the white's size and moved forward, or it would be hidden inside
            // the white.
            frame.Add(Primitive::Dot,
                      base * ModelMatrix(at + Core::Vector3{0, 0, radius * 0.6f}, {}, Core::Vector3::One() * radius),
                      Blend({0.08f, 0.08f, 0.1f, 1.0f}, alpha));
        }
    }
}

void DrawHorns(const Media::BodyLook& look, Primitive shape, const glm::mat4& base, float alpha, SceneFrame& frame) {
    const int horns = std::clamp(look.Horns, 0, MaxHorns);
    const Core::Vector3& s = look.Scale;
    const float height = std::max(0.12f, 0.3f * std::abs(s.y));
    const float width = std::max(0.06f, 0.14f * std::min(std::abs(s.x), std::abs(s.z)));
    // The cone points along +z: a quarter turn about x stands it up.
    const Core::Quaternion upright = Core::Quaternion::AngleAxis(-90.0f, Core::Vector3::Right());
    for (int k = 0; k < horns; ++k) {
        const float x = (static_cast<float>(k) - static_cast<float>(horns - 1) / 2) * 0.22f;
        // Side horns lean 18 degrees outwards; a middle or single horn stands straight.
        const float lean = horns == 1 ? 0.0f : (x < 0 ? 18.0f : (x > 0 ? -18.0f : 0.0f));
        const Core::Quaternion turn = Core::Quaternion::AngleAxis(lean, Core::Vector3::Forward()) * upright;
        const Core::Vector3 root{x * s.x, BodyDrawer::TopSurface(shape, x) * s.y, 0.1f * s.z};
        // The centre lies 0.4 of the height above the root, not 0.5, so a tenth of the horn sinks
        // into the body and leaves no gap.
        const Core::Vector3 center = root + turn * Core::Vector3{0, 0, height * 0.4f};
        frame.Add(Primitive::Cone, base * ModelMatrix(center, turn, {width, width, height}),
                  Blend(look.AccentColor, alpha));
    }
}

} // namespace

float BodyDrawer::FrontSurface(Primitive primitive, float x, float y) {
    const float dy = y - 0.5f;
    switch (primitive) {
    case Primitive::Box:
        return 0.5f;
    case Primitive::Sphere:
        return SafeSqrt(0.25f - x * x - dy * dy);
    case Primitive::Cylinder:
        return SafeSqrt(0.25f - x * x);
    case Primitive::Cone:
        // The tip faces the front: depth falls from 0.5 on the axis to 0 at a distance of 0.25,
        // and is held there.
        return std::max(0.0f, 0.5f - 2.0f * SafeSqrt(x * x + dy * dy));
    case Primitive::Capsule: {
        // Straight from 0.25 to 0.75; the caps are half ellipsoids a quarter high.
        const float over = std::max(0.0f, std::abs(dy) - 0.25f) / 0.25f;
        return SafeSqrt(0.25f * (1.0f - over * over) - x * x);
    }
    default:
        return 0.5f;
    }
}

float BodyDrawer::TopSurface(Primitive primitive, float x) {
    switch (primitive) {
    case Primitive::Sphere:
        return 0.5f + SafeSqrt(0.25f - x * x);
    case Primitive::Capsule:
        return 0.75f + 0.25f * SafeSqrt(1.0f - 4.0f * x * x);
    case Primitive::Cone:
        // The cone lies along z, so its cut at z = 0 is a disc of radius 0.25 around mid-height,
        // topping out at 0.75.
        return 0.5f + SafeSqrt(std::max(0.0f, 0.0625f - x * x));
    default:
        return 1.0f;
    }
}

void BodyDrawer::Draw(const Media::BodyLook& look, const glm::mat4& base, const Media::Color& color, SceneFrame& frame,
                      float flash) {
    if (look.Creature && frame.Meshes) {
        // The mesh has the look's colours baked in: the copy carries only what changed them.
        const auto relative = [](float drawn, float own) { return own > 0.01f ? std::min(drawn / own, 4.0f) : 1.0f; };
        const Media::Color tint{relative(color.r, look.BodyColor.r), relative(color.g, look.BodyColor.g),
                                relative(color.b, look.BodyColor.b), color.a};
        frame.Add(frame.Meshes->ForLook(look), base, tint, flash);
        return;
    }
    const Primitive shape = PrimitiveForShape(look.Shape);
    const Core::Vector3& s = look.Scale;
    // Raised by half its height so the bottom rests on the base's origin. Only the body gets the
    // flash; horns and eyes follow its alpha alone.
    frame.Add(shape, base * ModelMatrix({0, 0.5f * s.y, 0}, {}, s), color, flash);
    DrawHorns(look, shape, base, color.a, frame);
    DrawEyes(look, shape, base, color.a, frame);
}

} // namespace Client
