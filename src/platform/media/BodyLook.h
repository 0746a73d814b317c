#pragma once

#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string>

namespace Media {

// What a body looks like, in terms the client can draw without art assets: a primitive it
// knows by lower-case name ("capsule", "sphere", "box", "cylinder", "cone"), in the body
// colour, scaled per axis, with horns and eyes in the accent colour. Open on purpose: the
// client draws an unknown shape as a capsule. A creature (a monster's body) is modelled: the
// shape names its silhouette, and its parts (ears, legs, spikes, tail, wings, shell, a hover
// height) are sized relative to the body.
struct BodyLook {
    std::string Shape = "capsule";
    Color BodyColor = Color::White();
    Color AccentColor = Color::White();
    Core::Vector3 Scale = Core::Vector3::One(); // 1 is a character-sized body
    int Horns = 0;
    int Eyes = 2;
    bool Creature = false;
    int Ears = 0;
    int Legs = 0;
    int Spikes = 0;
    float Tail = 0.0f;
    float Wings = 0.0f;
    float Shell = 0.0f;
    float Hover = 0.0f;

    bool operator==(const BodyLook&) const = default;
};

} // namespace Media
