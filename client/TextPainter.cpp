/*
 * Lays out marked-up text as runs grouped into lines, and draws it through an ImGui draw list.
 * Both public methods first parse into the shared rich-text member, and the width helper then
 * reads the runs back from it. Parsing must therefore come before measuring a line, and a second
 * parse replaces the runs of the first.
 */
#include "client/TextPainter.h"

#include "client/FontSet.h"

#include <algorithm>
#include <cfloat>
#include <imgui.h>

namespace Client {

namespace {

ImU32 ToColor(const Media::Color& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// The end of the line that starts at run first.
size_t LineEnd(const std::vector<TextRun>& runs, size_t first) {
    // Starting one past first means the result always moves on, so loops stepping by it end.
    size_t end = first + 1;
    while (end < runs.size() && !runs[end].StartsLine)
        ++end;
    return end;
}

} // namespace

float TextPainter::LineWidth(size_t firstRun, size_t endRun, float pixelSize, bool bold) const {
    const ImFont* font = _fonts.Pick(pixelSize, bold);
    float width = 0;
    for (size_t r = firstRun; r < endRun; ++r) {
        const std::string_view text = _rich.Runs()[r].Text;
        if (!text.empty())
            width += font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    }
    return width;
}

Core::Vector2 TextPainter::Measure(std::string_view text, float pixelSize, bool bold) {
    const auto& runs = _rich.Parse(text, Media::Color::White());
    float width = 0;
    int lines = 0;
    for (size_t first = 0; first < runs.size(); first = LineEnd(runs, first)) {
        width = std::max(width, LineWidth(first, LineEnd(runs, first), pixelSize, bold));
        ++lines;
    }
    // Text without runs still takes the height of one line.
    return {width, LineHeight(pixelSize) * static_cast<float>(std::max(lines, 1))};
}

void TextPainter::Draw(ImDrawList& list, std::string_view text, const Media::Color& color, float alpha,
                       Core::Vector2 center, float pixelSize, bool bold, bool outline) {
    const auto& runs = _rich.Parse(text, color);
    if (runs.empty() || alpha <= 0.003f)
        return;
    int lines = 0;
    for (size_t first = 0; first < runs.size(); first = LineEnd(runs, first))
        ++lines;
    const ImFont* font = _fonts.Pick(pixelSize, bold);
    const float lineHeight = LineHeight(pixelSize);
    // Centres the block, then adds half the spare line height: two lines at size 20 have height
    // 23.6, so the first starts 21.8 above the centre.
    float y = center.y - lineHeight * static_cast<float>(lines) / 2 + (lineHeight - pixelSize) / 2;
    const float shadow = std::max(1.0f, pixelSize / 16.0f);
    for (size_t first = 0; first < runs.size();) {
        const size_t end = LineEnd(runs, first);
        float x = center.x - LineWidth(first, end, pixelSize, bold) / 2;
        for (size_t r = first; r < end; ++r) {
            const TextRun& run = runs[r];
            if (run.Text.empty())
                continue;
            const char* begin = run.Text.data();
            const char* stop = begin + run.Text.size();
            // The shadow goes in before the run's own text, so that it lies underneath.
            if (outline)
                list.AddText(font, pixelSize, ImVec2(x + shadow, y + shadow),
                             ToColor({0.05f, 0.05f, 0.08f, run.Color.a * 0.9f}, alpha), begin, stop);
            list.AddText(font, pixelSize, ImVec2(x, y), ToColor(run.Color, alpha), begin, stop);
            // Advances by the measure that LineWidth sums, so the runs fill exactly the width that
            // was centred.
            x += font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, begin, stop).x;
        }
        y += lineHeight;
        first = end;
    }
}

} // namespace Client
