/*
 * Copies the back buffer into a tightly packed RGB picture, then swaps its rows in place.
 */
#include "client/Screenshot.h"

#include "client/Gl.h"

#include <algorithm>
#include <cstring>

namespace Client {

PixelImage CaptureFrame(int drawableWidth, int drawableHeight) {
    PixelImage image;
    image.Width = drawableWidth;
    image.Height = drawableHeight;
    image.Channels = 3;
    const size_t stride = static_cast<size_t>(drawableWidth) * 3;
    image.Pixels.resize(stride * static_cast<size_t>(drawableHeight));
    // The default alignment of 4 pads rows: a width of 5 gives 15 bytes, written as 16, which
    // would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawableWidth, drawableHeight, GL_RGB, GL_UNSIGNED_BYTE, image.Pixels.data());
    // OpenGL counts rows from the bottom.
    std::vector<uint8_t> row(stride);
    // An odd middle row stays put: height 5 swaps rows 0 and 4, then 1 and 3.
    for (int y = 0; y < drawableHeight / 2; ++y) {
        uint8_t* top = image.Pixels.data() + static_cast<size_t>(y) * stride;
        uint8_t* bottom = image.Pixels.data() + static_cast<size_t>(drawableHeight - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    return image;
}

} // namespace Client
