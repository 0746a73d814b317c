/*
 * Picks one of five vector glyphs by the last part of a sprite path and paints it through ImGui's
 * draw list. Draw works out the centre and the side of the fitting square and hands them to the
 * matching painter with the alpha. The painters take their measures as fractions of that side, so
 * a glyph scales with its box. They layer shapes from back to front, because later draw-list calls
 * cover earlier ones.
 */
#include "client/IconPainter.h"

#include <algorithm>
#include <imgui.h>

namespace Client {

namespace {

// Alpha is clamped because it derives from the caller's value; the colour parts are constants
// between 0 and 1.
ImU32 Col(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, std::clamp(a, 0.0f, 1.0f)));
}

// The last part of a path: "icons/ui/lock" is "lock".
std::string_view BaseName(std::string_view sprite) {
    // A path that ends in a slash gives an empty name, which matches no glyph.
    const size_t slash = sprite.find_last_of('/');
    return slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
}

} // namespace

// Keep these names in step with the chain in Draw, or the answer here stops matching what gets
// drawn. Names must match whole and in case, except for the prefix: "icons/no_x" has a glyph,
// "icons/lock2" has none.
bool IconPainter::HasGlyph(std::string_view sprite) {
    const std::string_view name = BaseName(sprite);
    return name == "lock" || name == "coin" || name == "ad" || name == "attack" || name.starts_with("no_");
}

bool IconPainter::Draw(ImDrawList& list, std::string_view sprite, const ImVec2& min, const ImVec2& max, float alpha) {
    const std::string_view name = BaseName(sprite);
    // The shorter side counts: a box of 80 by 40 gives a square of 40 around the box's centre.
    const float size = std::min(max.x - min.x, max.y - min.y);
    const float cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2;
    if (name == "lock")
        Lock(list, cx, cy, size, alpha);
    else if (name == "coin")
        Coin(list, cx, cy, size, alpha);
    else if (name == "ad")
        Ad(list, cx, cy, size, alpha);
    else if (name == "attack")
        Claws(list, cx, cy, size, alpha);
    else if (name.starts_with("no_"))
        EmptySlot(list, cx, cy, size, alpha);
    else
        return false;
    return true;
}

// A padlock: a steel shackle over a golden body with a keyhole.
void IconPainter::Lock(ImDrawList& list, float cx, float cy, float size, float alpha) {
    // top is both the body's upper edge and the centre of the shackle's arc. For size 100 centred
    // on (50, 50) the body spans y 48 to 94 and the arc peaks at y 28.
    const float w = size * 0.62f, h = size * 0.46f, top = cy - size * 0.02f;
    const float shackle = size * 0.2f, thick = std::max(2.0f, size * 0.09f);
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle. This dark
    // stroke is the wider one and comes first, so its edges remain as an outline around the steel.
    list.PathArcTo(ImVec2(cx, top), shackle, 3.14159265f, 6.2831853f, 20);
    list.PathStroke(Col(0.1f, 0.1f, 0.13f, 0.6f * alpha), 0, thick + std::max(2.0f, size * 0.04f));
    list.AddLine(ImVec2(cx - shackle, top), ImVec2(cx - shackle, top + h * 0.3f), Col(0.78f, 0.8f, 0.86f, alpha),
                 thick);
    list.AddLine(ImVec2(cx + shackle, top), ImVec2(cx + shackle, top + h * 0.3f), Col(0.78f, 0.8f, 0.86f, alpha),
                 thick);
    // PathStroke empties the path, so the arc has to be laid out again for the second stroke.
    list.PathArcTo(ImVec2(cx, top), shackle, 3.14159265f, 6.2831853f, 20);
    list.PathStroke(Col(0.78f, 0.8f, 0.86f, alpha), 0, thick);
    const ImVec2 bodyMin(cx - w / 2, top), bodyMax(cx + w / 2, top + h);
    const float r = size * 0.08f;
    // The darker copy sits 4% of size lower, and the strip left uncovered reads as the body's
    // thickness.
    list.AddRectFilled(ImVec2(bodyMin.x, bodyMin.y + size * 0.04f), ImVec2(bodyMax.x, bodyMax.y + size * 0.04f),
                       Col(0.45f, 0.3f, 0.05f, alpha), r);
    list.AddRectFilled(bodyMin, bodyMax, Col(0.98f, 0.76f, 0.2f, alpha), r);
    list.AddRectFilled(ImVec2(bodyMin.x + r * 0.6f, bodyMin.y + r * 0.4f),
                       ImVec2(bodyMax.x - r * 0.6f, top + h * 0.35f), Col(1, 1, 1, 0.25f * alpha), r * 0.7f);
    const float hole = size * 0.06f;
    list.AddCircleFilled(ImVec2(cx, top + h * 0.45f), hole, Col(0.3f, 0.18f, 0.03f, alpha), 12);
    // Starts at the circle's centre, so the slot and the round hole merge into one keyhole.
    list.AddRectFilled(ImVec2(cx - hole * 0.45f, top + h * 0.45f), ImVec2(cx + hole * 0.45f, top + h * 0.75f),
                       Col(0.3f, 0.18f, 0.03f, alpha));
}

// A gold coin with a rim and a shine.
void IconPainter::Coin(ImDrawList& list, float cx, float cy, float size, float alpha) {
    const float r = size * 0.42f;
    // The shifted dark disc shows as a crescent under the coin. Its lowest point is 0.42 + 0.04 =
    // 0.46 of size from the centre, inside the square's 0.5.
    list.AddCircleFilled(ImVec2(cx, cy + size * 0.04f), r, Col(0.55f, 0.36f, 0.04f, alpha), 28);
    list.AddCircleFilled(ImVec2(cx, cy), r, Col(0.98f, 0.76f, 0.2f, alpha), 28);
    list.AddCircleFilled(ImVec2(cx, cy), r * 0.72f, Col(0.93f, 0.62f, 0.1f, alpha), 24);
    // The ring runs along the inner disc's edge. The minimum width matters below size 25, where 4%
    // would be less than a pixel.
    list.AddCircle(ImVec2(cx, cy), r * 0.72f, Col(1.0f, 0.88f, 0.45f, alpha), 24, std::max(1.0f, size * 0.04f));
    list.AddRectFilled(ImVec2(cx - r * 0.12f, cy - r * 0.42f), ImVec2(cx + r * 0.12f, cy + r * 0.42f),
                       Col(1.0f, 0.9f, 0.5f, alpha), r * 0.1f);
}

// A play sign on a violet badge: watching an ad pays for it.
void IconPainter::Ad(ImDrawList& list, float cx, float cy, float size, float alpha) {
    const float w = size * 0.86f, h = size * 0.62f, r = size * 0.14f;
    list.AddRectFilled(ImVec2(cx - w / 2, cy - h / 2 + size * 0.04f), ImVec2(cx + w / 2, cy + h / 2 + size * 0.04f),
                       Col(0.25f, 0.1f, 0.4f, alpha), r);
    list.AddRectFilled(ImVec2(cx - w / 2, cy - h / 2), ImVec2(cx + w / 2, cy + h / 2), Col(0.55f, 0.3f, 0.9f, alpha),
                       r);
    const float t = size * 0.2f;
    // For size 100, t is 20: the upright edge is 14 left of the centre and 40 high, and the tip 20
    // right of it.
    list.AddTriangleFilled(ImVec2(cx - t * 0.7f, cy - t), ImVec2(cx - t * 0.7f, cy + t), ImVec2(cx + t, cy),
                           Col(1, 1, 1, alpha));
}

// An empty slot: a faint ring with a dash, nothing learnt yet.
void IconPainter::EmptySlot(ImDrawList& list, float cx, float cy, float size, float alpha) {
    const float r = size * 0.4f, thick = std::max(2.0f, size * 0.05f);
    list.AddCircleFilled(ImVec2(cx, cy), r, Col(0.08f, 0.1f, 0.16f, 0.45f * alpha), 28);
    list.AddCircle(ImVec2(cx, cy), r, Col(1, 1, 1, 0.45f * alpha), 28, thick);
    list.AddLine(ImVec2(cx - r * 0.4f, cy), ImVec2(cx + r * 0.4f, cy), Col(1, 1, 1, 0.45f * alpha), thick);
}

// Three slanted claw marks, thick in the middle: the monster's own attack.
void IconPainter::Claws(ImDrawList& list, float cx, float cy, float size, float alpha) {
    const float h = size * 0.36f, lean = size * 0.16f, gap = size * 0.2f;
    // i places the marks at one gap left of the centre, on it and one gap right. For size 100 the
    // middle mark reaches 36 up and down, the outer ones about 29.5.
    for (int i = -1; i <= 1; ++i) {
        const float x = cx + gap * static_cast<float>(i);
        const float reach = i == 0 ? h : h * 0.82f;
        const ImVec2 top(x + lean, cy - reach), mid(x, cy), bottom(x - lean, cy + reach);
        const float wide = std::max(2.0f, size * 0.075f);
        // Both triangles share the wide line through mid, which makes one blade pointed at its two
        // ends.
        list.AddTriangleFilled(top, ImVec2(mid.x - wide, mid.y), ImVec2(mid.x + wide, mid.y), Col(1, 1, 1, alpha));
        list.AddTriangleFilled(ImVec2(mid.x + wide, mid.y), ImVec2(mid.x - wide, mid.y), bottom, Col(1, 1, 1, alpha));
    }
}

} // namespace Client
