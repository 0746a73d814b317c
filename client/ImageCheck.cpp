/*
 * Measures regions of a screenshot and converts colours to and from hex text. Most region measures
 * first clip the rectangle to the picture and return a fixed result when nothing is left;
 * MeanDifference refuses such rectangles instead. Colour counting and the dominant colour share a
 * 4-bit-per-channel key, which gives 4096 buckets. Nothing is kept between calls.
 */
#include "client/ImageCheck.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Client {

namespace {

// The region clipped to the picture; false when nothing is left.
bool Clip(const PixelImage& image, const PixelRect& region, int& x0, int& y0, int& x1, int& y1) {
    // The far edges are exclusive. On a picture 10 wide, X -5 with Width 20 gives columns 0 to 9,
    // while X -30 with Width 20 ends at -10 and counts as empty.
    x0 = std::max(region.X, 0);
    y0 = std::max(region.Y, 0);
    x1 = std::min(region.X + region.Width, image.Width);
    y1 = std::min(region.Y + region.Height, image.Height);
    return x0 < x1 && y0 < y1;
}

// The weights add up to 1, so the result stays within 0 to 255.
float Luma(const uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// Packs the top four bits of each channel into 0 to 4095: (255, 128, 16) gives 0xf81.
int Bucket(const uint8_t* p) { return (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Pixels are compared in pairs, so clipping one region would misalign them; both must lie wholly
// inside and match in size. Otherwise the result is 0, the same as for identical regions.
float ImageCheck::MeanDifference(const PixelImage& image, const PixelRect& a, const PixelRect& b) {
    const auto inside = [&](const PixelRect& r) {
        return r.X >= 0 && r.Y >= 0 && r.X + r.Width <= image.Width && r.Y + r.Height <= image.Height && r.Width > 0 &&
               r.Height > 0;
    };
    if (!inside(a) || !inside(b) || a.Width != b.Width || a.Height != b.Height)
        return 0.0f;
    double sum = 0.0;
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            const uint8_t* p = image.At(a.X + x, a.Y + y);
            const uint8_t* q = image.At(b.X + x, b.Y + y);
            for (int c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c]));
        }
    // Averaged over the three channels as well: a single pixel differing by 30 in red alone gives
    // 10.
    return static_cast<float>(sum / (3.0 * a.Width * a.Height));
}

float ImageCheck::Brightness(const PixelImage& image, const PixelRect& region) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!Clip(image, region, x0, y0, x1, y1))
        return 0.0f;
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += Luma(image.At(x, y));
    return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
}

float ImageCheck::Contrast(const PixelImage& image, const PixelRect& region) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!Clip(image, region, x0, y0, x1, y1))
        return 0.0f;
    std::vector<float> values;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            values.push_back(Luma(image.At(x, y)));
    std::sort(values.begin(), values.end());
    // With 100 pixels these are sorted entries 90 and 10, so 200 against 50 gives 0.75.
    // Percentiles keep a few stray pixels from setting the result. An all-black region has bright
    // 0 and must not be divided by.
    const float bright = values[values.size() * 9 / 10];
    return bright > 0.0f ? (bright - values[values.size() / 10]) / bright : 0.0f;
}

bool ImageCheck::IsUniform(const PixelImage& image, const PixelRect& region, int tolerance) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!Clip(image, region, x0, y0, x1, y1))
        return true;
    // All pixels are held against this one, not each other, so two of them may differ by up to
    // twice the tolerance.
    const uint8_t* first = image.At(x0, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.At(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(static_cast<int>(p[c]) - static_cast<int>(first[c])) > tolerance)
                    return false;
        }
    return true;
}

int ImageCheck::CountColors(const PixelImage& image, int cap) {
    std::vector<bool> seen(4096, false);
    int count = 0;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t* p = image.At(x, y);
            const int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
            if (!seen[static_cast<size_t>(key)]) {
                seen[static_cast<size_t>(key)] = true;
                // Stops scanning as soon as the cap is reached, which keeps a check with a low cap
                // short on a colourful picture.
                if (++count >= cap)
                    return count;
            }
        }
    return count;
}

float ImageCheck::ShareNear(const PixelImage& image, const PixelRect& region, Rgb color, int tolerance) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!Clip(image, region, x0, y0, x1, y1))
        return 0.0f;
    const int want[3] = {color.R, color.G, color.B};
    long near = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.At(x, y);
            bool close = true;
            // One channel out of tolerance rules the pixel out, so the rest are skipped.
            for (int c = 0; c < 3 && close; ++c)
                close = std::abs(static_cast<int>(p[c]) - want[c]) <= tolerance;
            near += close ? 1 : 0;
        }
    return static_cast<float>(near) / static_cast<float>((x1 - x0) * (y1 - y0));
}

// Works in two passes: the first finds the fullest bucket, the second averages the real colours in
// it, since a bucket spans 16 levels per channel. An empty region gives black.
Rgb ImageCheck::Dominant(const PixelImage& image, const PixelRect& region) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!Clip(image, region, x0, y0, x1, y1))
        return {};
    std::vector<int> counts(4096, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ++counts[static_cast<size_t>(Bucket(image.At(x, y)))];
    // On a tie the lowest bucket number wins.
    const int best = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    long sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.At(x, y);
            if (Bucket(p) == best)
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c];
        }
    // At least 1, because the clipped region holds a pixel and the fullest bucket was chosen.
    const long n = counts[static_cast<size_t>(best)];
    return {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n)};
}

// Only one leading # is dropped, and color is written only on success. "#ff8000" gives (255, 128,
// 0), the middle channel being 8 * 16 + 0.
bool ImageCheck::ParseRgb(std::string_view text, Rgb& color) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return false;
    uint8_t channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = HexDigit(text[static_cast<size_t>(2 * c)]),
                  low = HexDigit(text[static_cast<size_t>(2 * c + 1)]);
        if (high < 0 || low < 0)
            return false;
        channels[c] = static_cast<uint8_t>(high * 16 + low);
    }
    color = {channels[0], channels[1], channels[2]};
    return true;
}

std::string ImageCheck::FormatRgb(Rgb color) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (uint8_t v : {color.R, color.G, color.B}) {
        // High digit first, with leading zeros kept, so 10 becomes "0a" and ParseRgb reads the
        // text back to the same colour.
        text += Digits[v >> 4];
        text += Digits[v & 15];
    }
    return text;
}

} // namespace Client
