#pragma once

#include "platform/media/Color.h"

#include <array>
#include <cstdint>

namespace Content {

class JsonReader;

// A colour of the designer data, written "#rrggbb": its three bytes. Anything else fails the
// reader with the expected form.
std::array<std::uint8_t, 3> ReadRgb(const JsonReader& reader);
// The same as an opaque colour with channels in [0, 1].
Media::Color ReadColor(const JsonReader& reader);

} // namespace Content
