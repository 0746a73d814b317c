#pragma once

#include "client/PngFile.h"

#include <string>
#include <string_view>

namespace Client {

// A rectangle of pixels from the picture's top-left corner.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// An 8-bit colour of a picture.
struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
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
    // The share (0 to 1) of the region's pixels within tolerance of colour on every channel; 0
    // for an empty region.
    static float ShareNear(const PixelImage& image, const PixelRect& region, Rgb color, int tolerance = 24);
    // The region's commonest colour (the mean of its commonest 4-bit-per-channel bucket), for
    // saying what was there instead.
    static Rgb Dominant(const PixelImage& image, const PixelRect& region);
    // The mean absolute difference, per channel (0 to 255), between two regions of the same size
    // placed at a and b; 0 when either leaves the picture.
    static float MeanDifference(const PixelImage& image, const PixelRect& a, const PixelRect& b);
    // The region's mean brightness (0 to 255); 0 for an empty region.
    static float Brightness(const PixelImage& image, const PixelRect& region);
    // How far apart the region's brighter and darker pixels are, relative to the brighter: the
    // brightness of its 90th percentile less that of its 10th, over the first (0 to 1). A lit,
    // shaded body has some whatever its colour; a flat patch has none.
    static float Contrast(const PixelImage& image, const PixelRect& region);
    // "#rrggbb" (the # optional); false for anything else.
    static bool ParseRgb(std::string_view text, Rgb& color);
    static std::string FormatRgb(Rgb color);
};

} // namespace Client
