#pragma once

#include "client/PngFile.h"

namespace Client {

// Reads the frame just drawn (the back buffer, before it is shown) into a picture, rows from
// the top.
PixelImage CaptureFrame(int drawableWidth, int drawableHeight);

} // namespace Client
