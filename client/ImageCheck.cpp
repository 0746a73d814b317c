#include "client/ImageCheck.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Client {

bool ImageCheck::IsUniform(const PixelImage& image, const PixelRect& region, int tolerance) {
    const int x0 = std::max(region.X, 0), y0 = std::max(region.Y, 0);
    const int x1 = std::min(region.X + region.Width, image.Width),
              y1 = std::min(region.Y + region.Height, image.Height);
    if (x0 >= x1 || y0 >= y1)
        return true;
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
                if (++count >= cap)
                    return count;
            }
        }
    return count;
}

} // namespace Client
