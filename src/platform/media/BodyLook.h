#pragma once

#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string>

namespace Media {

// What a body looks like, in terms the client can draw without art assets: a primitive it
// knows by lower-case name ("capsule", "sphere", "box", "cylinder", "cone"), in the body
// colour, scaled per axis, with horns and eyes in the accent colour. Open on purpose: the
// client draws an unknown shape as a capsule.
struct BodyLook {
    std::string Shape = "capsule";
    Color BodyColor = Color::White();
    Color AccentColor = Color::White();
    Core::Vector3 Scale = Core::Vector3::One(); // 1 is a character-sized body
    int Horns = 0;
    int Eyes = 2;

    bool operator==(const BodyLook&) const = default;
};

} // namespace Media
