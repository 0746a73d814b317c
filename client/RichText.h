#pragma once

#include "platform/media/Color.h"

#include <string_view>
#include <vector>

namespace Client {

// A stretch of text in one colour. Text points into the string that was parsed.
struct TextRun {
    std::string_view Text;
    Media::Color Color;
    // The run starts a new line (the text had a line break before it).
    bool StartsLine = false;
};

// Splits a UI text with colour markup into runs of one colour each, tags removed:
//   <#64b0ef>, <#64b0efcc>, <color=#64b0ef>, <color=red> ... </color>
// Colour tags nest; a closing tag returns to the colour before. The markup's alpha is
// multiplied by the base colour's, so a text fading as a whole fades its coloured parts too.
// Style tags (<b>, <i>, <u>, <s>, <size=..>, and their closings) are dropped; anything else
// in angle brackets is ordinary text ("a < b" stays as written).
class RichText {
public:
    // Keeps the runs' storage between calls, so parsing every frame does not allocate.
    const std::vector<TextRun>& Parse(std::string_view text, const Media::Color& base);
    const std::vector<TextRun>& Runs() const { return _runs; }

    // A colour written as "#rrggbb" or "#rrggbbaa", or one of a few names; false otherwise.
    static bool ParseColor(std::string_view text, Media::Color& color);

private:
    void Emit(std::string_view text, const Media::Color& color, bool& startsLine);

    std::vector<TextRun> _runs;
};

} // namespace Client
