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

// What a client draws for a monster body: one primitive in the body colour, scaled per axis,
// with horns and eyes in the accent colour. Deliberately small: it stands in for a modelled
// body, and every stage must still be told apart at a glance.
struct MonsterBodyLook {
    BodyShape Shape = BodyShape::Capsule;
    Rgb BodyColor;
    Rgb AccentColor;
    // Size of the primitive along x, y, z (1 is a character-sized body).
    Core::Vector3 Scale = Core::Vector3::One();
    int Horns = 0;
    int Eyes = 2;

    bool operator==(const MonsterBodyLook&) const = default;
};

} // namespace Progression
