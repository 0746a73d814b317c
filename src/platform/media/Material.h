#pragma once

#include "platform/media/Color.h"

#include <string>

namespace Media {

// How a surface is shaded. A value: copying one makes an independent material (the ghost
// ability copies its reference material and gives it the body's main texture).
struct Material {
    std::string Name;
    std::string MainTexture;
    Color Tint = Color::White();
    bool Ghost = false; // drawn see-through

    bool operator==(const Material&) const = default;
};

} // namespace Media
