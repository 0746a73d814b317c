#pragma once

#include "client/PngFile.h"

namespace Client {

// A rectangle of pixels from the picture's top-left corner.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// Checks that tests make of a screenshot.
class ImageCheck {
public:
    // True when every pixel of the region (clipped to the picture) is within tolerance of its
    // first pixel on every channel; an empty region counts as uniform.
    static bool IsUniform(const PixelImage& image, const PixelRect& region, int tolerance = 8);
    // How many different colours the picture has, counted on 4 bits per channel, up to cap.
    static int CountColors(const PixelImage& image, int cap = 4096);
    // Not blank: more than a handful of colours.
    static bool HasContent(const PixelImage& image) { return CountColors(image, 64) >= 16; }
};

} // namespace Client
