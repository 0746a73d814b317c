#pragma once

#include "platform/media/Color.h"

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace Client {

// Draws the UI's well-known sprites as vector glyphs, since the game ships no pictures: "lock"
// (a padlock), "coin", "ad" (a play sign on a badge), "attack" (three claw marks) and empty
// slots ("no_..."), each fitted into a square in the middle of the box. Any other sprite has
// no glyph.
class IconPainter {
public:
    static bool HasGlyph(std::string_view sprite);
    // False, drawing nothing, for a sprite without a glyph.
    static bool Draw(ImDrawList& list, std::string_view sprite, const ImVec2& min, const ImVec2& max, float alpha);

private:
    static void Lock(ImDrawList& list, float cx, float cy, float size, float alpha);
    static void Coin(ImDrawList& list, float cx, float cy, float size, float alpha);
    static void Ad(ImDrawList& list, float cx, float cy, float size, float alpha);
    static void EmptySlot(ImDrawList& list, float cx, float cy, float size, float alpha);
    static void Claws(ImDrawList& list, float cx, float cy, float size, float alpha);
};

} // namespace Client
