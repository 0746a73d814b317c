/*
 * Turns a "#rrggbb" string into three bytes, and those into an opaque colour of floats.
 */
#include "content/ColorReader.h"

#include "content/JsonReader.h"

#include <algorithm>
#include <string>

namespace Content {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

std::array<std::uint8_t, 3> ReadRgb(const JsonReader& reader) {
    // A value that is not a string takes the same failure as a badly formed one.
    const std::string text = reader.Json().is_string() ? reader.AsString() : std::string();
    const bool wellFormed = text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), IsHexDigit);
    if (!wellFormed)
        reader.FailExpected("a colour \"#rrggbb\"");
    // Runs after the digit check, since std::stoi throws on text it cannot convert; "#1a2b3c"
    // gives 26, 43 and 60.
    const auto channel = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5)};
}

Media::Color ReadColor(const JsonReader& reader) {
    const std::array<std::uint8_t, 3> rgb = ReadRgb(reader);
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

} // namespace Content
