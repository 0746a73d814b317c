#pragma once

#include "client/RichText.h"
#include "platform/core/Vector2.h"

#include <string_view>

struct ImDrawList;

namespace Client {

class FontSet;

// Measures and draws UI texts with their colour markup and line breaks, lines centred on a
// point, with a dark drop shadow so they read over the world.
class TextPainter {
public:
    explicit TextPainter(const FontSet& fonts) : _fonts(fonts) {}

    // Size in pixels at this pixel size.
    Core::Vector2 Measure(std::string_view text, float pixelSize, bool bold);
    void Draw(ImDrawList& list, std::string_view text, const Media::Color& color, float alpha, Core::Vector2 center,
              float pixelSize, bool bold, bool outline = true);

    static float LineHeight(float pixelSize) { return pixelSize * 1.18f; }

private:
    float LineWidth(size_t firstRun, size_t endRun, float pixelSize, bool bold) const;

    const FontSet& _fonts;
    RichText _rich;
};

} // namespace Client
