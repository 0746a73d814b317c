#pragma once

#include "platform/core/Vector3.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Progression {

// Primitive shapes every client can draw without art assets. Designer data names them in lower
// case ("capsule", ...), in the order of BodyShapeNames.
enum class BodyShape { Capsule, Sphere, Box, Cylinder, Cone };

inline constexpr std::array<std::string_view, 5> BodyShapeNames{"capsule", "sphere", "box", "cylinder", "cone"};

constexpr std::string_view BodyShapeName(BodyShape shape) { return BodyShapeNames[static_cast<std::size_t>(shape)]; }

// An opaque colour, written "#rrggbb" in designer data.
struct Rgb {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;

    bool operator==(const Rgb&) const = default;
};

// What a client models for a monster body: a smooth body whose silhouette the shape names, in
// the body colour and the box of Scale, with horns, eyes and the other parts below. Sizes of
// parts are relative to the body, so a stage that grows keeps its family's proportions.
struct MonsterBodyLook {
    BodyShape Shape = BodyShape::Capsule;
    Rgb BodyColor;
    Rgb AccentColor;
    // Size of the primitive along x, y, z (1 is a character-sized body).
    Core::Vector3 Scale = Core::Vector3::One();
    int Horns = 0;
    int Eyes = 2;
    int Ears = 0;
    int Legs = 0;
    int Spikes = 0;     // along the back
    float Tail = 0.0f;  // length over the body's length; 0 is none
    float Wings = 0.0f; // span of each wing over the body's width; 0 is none
    float Shell = 0.0f; // a dome over the back (a shell, a cap), as wide as the body times this
    float Hover = 0.0f; // height the body floats at, over its own height

    bool operator==(const MonsterBodyLook&) const = default;
};

} // namespace Progression
