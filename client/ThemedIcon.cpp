/*
 * Turns a sprite path into a drawn icon, built from vector shapes instead of a picture. Parsing
 * looks for known words in the last part of the path: one table gives the emblem and tile colour,
 * the other the glyph. Drawing then lays down the tile, the glyph and, where it adds something, a
 * small emblem badge; monsters get a face instead. The shapes share one coordinate scheme and are
 * appended to the caller's draw list, so later calls cover earlier ones. A tint is applied last,
 * by recolouring the vertices just added.
 */
#include "client/ThemedIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <imgui.h>

namespace Client {

namespace {

using Emblem = ThemedIcon::Emblem;
using Glyph = ThemedIcon::Glyph;

constexpr float Pi = 3.14159265f;

// One row of the theme table: finding Word anywhere in a name selects both the emblem and the tile
// colour. Matching is by substring and case sensitive, so "glaci" covers "glacier" as well as
// "glacial", but not "Glacier".
struct ThemeWord {
    std::string_view Word;
    Emblem Theme;
    Media::Color Tile;
};

// Splits 0xRRGGBB into floats with full alpha: 0xe4572e gives 228, 87 and 46 over 255, about 0.89,
// 0.34 and 0.18.
constexpr Media::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// Shades follow the branches' bodies: the later a stage's word, the deeper its colour, so a
// branch's two abilities differ in shade as well as in glyph.
constexpr std::array ThemeWords{
    ThemeWord{"ember", Emblem::Flame, Hex(0xe4572e)},      ThemeWord{"flame", Emblem::Flame, Hex(0xe4572e)},
    ThemeWord{"burning", Emblem::Flame, Hex(0xe4572e)},    ThemeWord{"cinder", Emblem::Flame, Hex(0xc0392b)},
    ThemeWord{"blaze", Emblem::Flame, Hex(0xa3271a)},      ThemeWord{"inferno", Emblem::Flame, Hex(0xa3271a)},
    ThemeWord{"searing", Emblem::Flame, Hex(0xa3271a)},    ThemeWord{"moss", Emblem::Leaf, Hex(0x6a994e)},
    ThemeWord{"mossguard", Emblem::Leaf, Hex(0x3f7a45)},   ThemeWord{"shell", Emblem::Leaf, Hex(0x4f8a4a)},
    ThemeWord{"fortress", Emblem::Leaf, Hex(0x2f5a36)},    ThemeWord{"zip", Emblem::Bolt, Hex(0xe6b800)},
    ThemeWord{"volt", Emblem::Bolt, Hex(0xf29b0c)},        ThemeWord{"static", Emblem::Bolt, Hex(0xf29b0c)},
    ThemeWord{"skittish", Emblem::Bolt, Hex(0xf29b0c)},    ThemeWord{"storm", Emblem::Bolt, Hex(0xf26a00)},
    ThemeWord{"frost", Emblem::Snowflake, Hex(0x7fbde8)},  ThemeWord{"rime", Emblem::Snowflake, Hex(0x5fa8d3)},
    ThemeWord{"frozen", Emblem::Snowflake, Hex(0x5fa8d3)}, ThemeWord{"glaci", Emblem::Snowflake, Hex(0x25628a)},
    ThemeWord{"spore", Emblem::Spores, Hex(0xb5179e)},     ThemeWord{"puff", Emblem::Spores, Hex(0x7e1fc0)},
    ThemeWord{"myce", Emblem::Spores, Hex(0x4b1fb0)},      ThemeWord{"rot", Emblem::Spores, Hex(0x4b1fb0)},
    ThemeWord{"silk", Emblem::Web, Hex(0x4a4e6e)},         ThemeWord{"weaver", Emblem::Web, Hex(0x35365a)},
    ThemeWord{"web", Emblem::Web, Hex(0x35365a)},          ThemeWord{"brood", Emblem::Web, Hex(0x24233f)},
    ThemeWord{"wisp", Emblem::Ghost, Hex(0x8fc3dd)},       ThemeWord{"shade", Emblem::Ghost, Hex(0x7fa9c8)},
    ThemeWord{"fade", Emblem::Ghost, Hex(0x7fa9c8)},       ThemeWord{"drift", Emblem::Ghost, Hex(0x7fa9c8)},
    ThemeWord{"phantom", Emblem::Ghost, Hex(0x5c7aa0)},    ThemeWord{"ethereal", Emblem::Ghost, Hex(0x5c7aa0)},
    ThemeWord{"soul", Emblem::Ghost, Hex(0x5c7aa0)},       ThemeWord{"pebble", Emblem::Rock, Hex(0x8d99ae)},
    ThemeWord{"stone", Emblem::Rock, Hex(0x8d99ae)},       ThemeWord{"boulder", Emblem::Rock, Hex(0x6c757d)},
    ThemeWord{"ground", Emblem::Rock, Hex(0x6c757d)},      ThemeWord{"tremor", Emblem::Rock, Hex(0x6c757d)},
    ThemeWord{"mountain", Emblem::Rock, Hex(0x495057)},    ThemeWord{"quake", Emblem::Rock, Hex(0x495057)},
    ThemeWord{"aftershock", Emblem::Rock, Hex(0x495057)},  ThemeWord{"poison", Emblem::Drop, Hex(0x4c9a2a)},
    ThemeWord{"venom", Emblem::Drop, Hex(0x4c9a2a)},       ThemeWord{"vampire", Emblem::Drop, Hex(0x9b1d3a)},
};

// One row of the glyph table, matched the same way as a theme word but independently of it.
struct KindWord {
    std::string_view Word;
    Glyph Kind;
};

// Some words stand in both tables, so one word can settle the whole icon: "fortress" gives the
// leaf theme and the tower. Other names combine two words, as "mossguard" takes its theme from the
// whole word and its shield from "guard".
constexpr std::array KindWords{
    KindWord{"rush", Glyph::Speed},        KindWord{"run", Glyph::Speed},       KindWord{"fleet", Glyph::Speed},
    KindWord{"paws", Glyph::Speed},        KindWord{"trail", Glyph::Speed},     KindWord{"drift", Glyph::Speed},
    KindWord{"skittish", Glyph::Speed},    KindWord{"charge", Glyph::Chevrons}, KindWord{"fortress", Glyph::Tower},
    KindWord{"shell", Glyph::Shield},      KindWord{"shield", Glyph::Shield},   KindWord{"guard", Glyph::Shield},
    KindWord{"hide", Glyph::Shield},       KindWord{"skin", Glyph::Shield},     KindWord{"surge", Glyph::Burst},
    KindWord{"frenzy", Glyph::Burst},      KindWord{"static", Glyph::Bolt},     KindWord{"patch", Glyph::Rings},
    KindWord{"bloom", Glyph::Rings},       KindWord{"tremor", Glyph::Rings},    KindWord{"aftershock", Glyph::Rings},
    KindWord{"quake", Glyph::Rings},       KindWord{"field", Glyph::Dome},      KindWord{"slam", Glyph::Impact},
    KindWord{"bite", Glyph::Fang},         KindWord{"fang", Glyph::Fang},       KindWord{"claw", Glyph::Claws},
    KindWord{"strike", Glyph::Claws},      KindWord{"heart", Glyph::Heart},     KindWord{"life", Glyph::Heart},
    KindWord{"heal", Glyph::Plus},         KindWord{"regen", Glyph::Plus},      KindWord{"form", Glyph::Ghost},
    KindWord{"fade", Glyph::Vanish},       KindWord{"web", Glyph::Web},         KindWord{"siphon", Glyph::Swirl},
    KindWord{"recharge", Glyph::Recharge}, KindWord{"spike", Glyph::Spikes},    KindWord{"wing", Glyph::Wings},
};

// Without a theme the tile's hue says what the glyph is about, and its shade (from the name)
// tells apart perks of one kind: "quick_strikes" and "sharp_claws" are both claws.
Media::Color NeutralTile(Glyph kind, std::string_view name) {
    using Palette = std::array<unsigned, 5>;
    static constexpr Palette Speedy{0x2a9d8f, 0x3f9b4f, 0x1f7fb0, 0x5e8c31, 0x138a72};
    static constexpr Palette Guarding{0x457b9d, 0x5c5fc0, 0x3d6470, 0x2e5e8c, 0x7a6fb0};
    static constexpr Palette Healing{0xd94f64, 0xe07a3f, 0xb8408f, 0xc23b3b, 0xe0608f};
    static constexpr Palette Biting{0xa0522d, 0xc0392b, 0x7d5a50, 0xb5651d, 0x8e3b46};
    static constexpr Palette Other{0x6c5ce7, 0x5f6b7a, 0x3f8f7f, 0x8a5cc2, 0x4a6fa5};
    // Kinds without a palette of their own, such as rings or wings, keep this one.
    const Palette* palette = &Other;
    switch (kind) {
    case Glyph::Speed:
    case Glyph::Chevrons:
        palette = &Speedy;
        break;
    case Glyph::Shield:
    case Glyph::Tower:
        palette = &Guarding;
        break;
    case Glyph::Heart:
    case Glyph::Plus:
        palette = &Healing;
        break;
    case Glyph::Fang:
    case Glyph::Claws:
        palette = &Biting;
        break;
    default:
        break;
    }
    // A plain byte sum gives a name the same shade on each run. "sharp_claws" sums to 1175,
    // remainder 0, and "quick_strikes" to 1409, remainder 4, so the two get different browns. The
    // order of letters does not count, and names with equal remainders share a shade.
    unsigned sum = 0;
    for (const char ch : name)
        sum += static_cast<unsigned char>(ch);
    return Hex((*palette)[sum % palette->size()]);
}

// The word found first in the name wins ("frozen_heart" is ice before it is a heart), and of
// two found at one place the longer ("mossguard" over "moss").
template <typename Table> const typename Table::value_type* EarliestWord(const Table& table, std::string_view name) {
    // Points into the table passed in, so the table must outlive the result; null means that no
    // word was found. For "mossguard" the entry "moss" is taken first at position 0, then replaced
    // by "mossguard", which starts at the same place but has 9 letters against 4.
    const typename Table::value_type* best = nullptr;
    size_t bestAt = std::string_view::npos;
    for (const auto& entry : table)
        if (const size_t at = name.find(entry.Word);
            at != std::string_view::npos &&
            (!best || at < bestAt || (at == bestAt && entry.Word.size() > best->Word.size()))) {
            best = &entry;
            bestAt = at;
        }
    return best;
}

ImU32 White(float alpha) { return ImGui::ColorConvertFloat4ToU32(ImVec4(1, 1, 1, std::clamp(alpha, 0.0f, 1.0f))); }

ImU32 Rgba(const Media::Color& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Scales brightness and leaves alpha alone; a factor of 0.6 takes a channel of 230 down to 138.
Media::Color Shade(const Media::Color& c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

// Maps a glyph's own coordinates to the screen. The scale here is half the side: around (32, 32)
// with a scale of 20, the point (0.25, -0.45) lands on (37, 23).
ImVec2 At(ImVec2 c, float s, float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); }

// The glyphs, each drawn white into a square of side `s` around `c`; coordinates are in
// halves of that side (-1 to 1), y down.

void Flame(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    // Each curve starts where the path last ended, so the calls must stay in outline order, here
    // clockwise from the tip. The fill also clears the path, leaving it empty for the next shape.
    const float h = s / 2;
    l.PathLineTo(At(c, h, 0, -0.9f));
    l.PathBezierCubicCurveTo(At(c, h, 0.25f, -0.45f), At(c, h, 0.75f, -0.1f), At(c, h, 0.6f, 0.45f));
    l.PathBezierCubicCurveTo(At(c, h, 0.5f, 0.8f), At(c, h, -0.5f, 0.8f), At(c, h, -0.6f, 0.45f));
    l.PathBezierCubicCurveTo(At(c, h, -0.7f, 0.05f), At(c, h, -0.35f, -0.2f), At(c, h, 0, -0.9f));
    l.PathFillConvex(col);
}

void Leaf(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    // Two curves run between the stem at the lower left and the tip at the upper right, one along
    // each edge of the leaf.
    l.PathLineTo(At(c, h, -0.7f, 0.7f));
    l.PathBezierCubicCurveTo(At(c, h, -0.8f, -0.3f), At(c, h, 0.0f, -0.8f), At(c, h, 0.75f, -0.75f));
    l.PathBezierCubicCurveTo(At(c, h, 0.8f, 0.0f), At(c, h, 0.3f, 0.8f), At(c, h, -0.7f, 0.7f));
    l.PathFillConvex(col);
}

void BoltShape(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    // A lightning bolt is not convex, so it cannot go through the convex fill. Two slim triangles
    // overlap around the centre instead, one pointing up and one pointing down.
    l.AddTriangleFilled(At(c, h, 0.25f, -0.95f), At(c, h, -0.5f, 0.15f), At(c, h, 0.1f, 0.1f), col);
    l.AddTriangleFilled(At(c, h, -0.1f, -0.1f), At(c, h, 0.5f, -0.15f), At(c, h, -0.25f, 0.95f), col);
}

void Snowflake(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    // The stroke has a floor in pixels so small badges stay readable: at a side of 12, 0.09 of it
    // would be about 1.1 pixels, and 1.5 is used.
    const float r = s * 0.45f, thick = std::max(1.5f, s * 0.09f);
    // Three lines through the centre, 60 degrees apart, make the six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = Pi / 2 + static_cast<float>(i) * Pi / 3;
        const ImVec2 d(std::cos(a) * r, std::sin(a) * r);
        l.AddLine(ImVec2(c.x - d.x, c.y - d.y), ImVec2(c.x + d.x, c.y + d.y), col, thick);
        for (float end : {-1.0f, 1.0f}) {
            const ImVec2 tip(c.x + d.x * end * 0.6f, c.y + d.y * end * 0.6f);
            for (float side : {-0.5f, 0.5f}) {
                // Barbs leave the arm 0.8 radians to either side of its outward direction. Adding
                // Pi for the negative end turns them around; without it the barbs on that half
                // would point back at the centre.
                const float b = a + (end > 0 ? 0.0f : Pi) + side * 1.6f;
                l.AddLine(tip, ImVec2(tip.x + std::cos(b) * r * 0.35f, tip.y + std::sin(b) * r * 0.35f), col,
                          thick * 0.8f);
            }
        }
    }
}

void Spores(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    // A large spore and three smaller ones; the last argument is the number of circle segments,
    // kept lower for the smaller radii.
    l.AddCircleFilled(At(c, h, 0, 0.15f), h * 0.45f, col, 20);
    l.AddCircleFilled(At(c, h, -0.55f, -0.45f), h * 0.22f, col, 12);
    l.AddCircleFilled(At(c, h, 0.5f, -0.55f), h * 0.18f, col, 12);
    l.AddCircleFilled(At(c, h, 0.65f, 0.35f), h * 0.14f, col, 10);
}

void WebShape(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float r = s * 0.46f, thick = std::max(1.2f, s * 0.06f);
    // Four lines through the centre give eight spokes, 45 degrees apart.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * Pi / 4;
        const ImVec2 d(std::cos(a) * r, std::sin(a) * r);
        l.AddLine(ImVec2(c.x - d.x, c.y - d.y), ImVec2(c.x + d.x, c.y + d.y), col, thick);
    }
    // Straight chords between neighbouring spokes form the rings. The factor 1.0 puts the
    // outermost ring on the ends of the spokes, so its corners meet them.
    for (float ring : {0.35f, 0.7f, 1.0f}) {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * Pi / 4, b = a + Pi / 4;
            l.AddLine(ImVec2(c.x + std::cos(a) * r * ring, c.y + std::sin(a) * r * ring),
                      ImVec2(c.x + std::cos(b) * r * ring, c.y + std::sin(b) * r * ring), col, thick);
        }
    }
}

void GhostShape(ImDrawList& l, ImVec2 c, float s, ImU32 col, ImU32 eyes) {
    const float h = s / 2;
    // The head's radius equals half the body's width and its centre lies on the body's top edge,
    // so the two join without a step.
    l.AddCircleFilled(At(c, h, 0, -0.2f), h * 0.62f, col, 20);
    l.AddRectFilled(At(c, h, -0.62f, -0.2f), At(c, h, 0.62f, 0.5f), col);
    // Three points form the hem. Their centres are 0.41 apart and each is 0.42 wide, so together
    // they span the body from -0.62 to 0.62, and starting at 0.49 tucks them just under its edge
    // at 0.5.
    for (float x : {-0.41f, 0.0f, 0.41f})
        l.AddTriangleFilled(At(c, h, x - 0.21f, 0.49f), At(c, h, x + 0.21f, 0.49f), At(c, h, x, 0.82f), col);
    // The callers here pass the darker backing colour, so the eyes look like holes in the white
    // shape.
    l.AddCircleFilled(At(c, h, -0.22f, -0.2f), h * 0.12f, eyes, 10);
    l.AddCircleFilled(At(c, h, 0.22f, -0.2f), h * 0.12f, eyes, 10);
}

void Rock(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    // The points must stay convex and clockwise on screen, which ImGui's anti-aliased convex fill
    // relies on.
    const ImVec2 points[] = {At(c, h, -0.75f, 0.6f),  At(c, h, -0.6f, -0.15f), At(c, h, -0.15f, -0.6f),
                             At(c, h, 0.45f, -0.45f), At(c, h, 0.8f, 0.1f),    At(c, h, 0.6f, 0.6f)};
    l.AddConvexPolyFilled(points, 6, col);
}

void Drop(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    l.PathLineTo(At(c, h, 0, -0.9f));
    l.PathBezierCubicCurveTo(At(c, h, 0.3f, -0.4f), At(c, h, 0.65f, 0.0f), At(c, h, 0.6f, 0.35f));
    // With y pointing down, the angles 0 to Pi sweep through the bottom. The arc begins at (0.6,
    // 0.35), where the curve before it ended, and leaves off at (-0.6, 0.35), where the next one
    // starts.
    l.PathArcTo(At(c, h, 0, 0.35f), h * 0.6f, 0, Pi, 14);
    l.PathBezierCubicCurveTo(At(c, h, -0.65f, 0.0f), At(c, h, -0.3f, -0.4f), At(c, h, 0, -0.9f));
    l.PathFillConvex(col);
}

void Speed(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2, thick = std::max(2.0f, s * 0.1f);
    // The middle line is longer at both ends, and the three stop short of the arrowhead, whose
    // base is at 0.25.
    l.AddLine(At(c, h, -0.85f, -0.4f), At(c, h, 0.05f, -0.4f), col, thick);
    l.AddLine(At(c, h, -0.95f, 0.0f), At(c, h, 0.2f, 0.0f), col, thick);
    l.AddLine(At(c, h, -0.85f, 0.4f), At(c, h, 0.05f, 0.4f), col, thick);
    l.AddTriangleFilled(At(c, h, 0.25f, -0.65f), At(c, h, 0.95f, 0.0f), At(c, h, 0.25f, 0.65f), col);
}

void Chevrons(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2, thick = std::max(2.5f, s * 0.14f);
    for (float x : {-0.45f, 0.25f}) {
        const ImVec2 points[] = {At(c, h, x - 0.3f, -0.65f), At(c, h, x + 0.35f, 0.0f), At(c, h, x - 0.3f, 0.65f)};
        // The zero flag leaves the line open, so no stroke closes the back of the chevron.
        l.AddPolyline(points, 3, col, 0, thick);
    }
}

void ShieldShape(ImDrawList& l, ImVec2 c, float s, ImU32 col, ImU32 inner) {
    const float h = s / 2;
    l.PathLineTo(At(c, h, -0.7f, -0.7f));
    l.PathLineTo(At(c, h, 0.7f, -0.7f));
    l.PathBezierCubicCurveTo(At(c, h, 0.7f, 0.1f), At(c, h, 0.4f, 0.55f), At(c, h, 0, 0.9f));
    // Uses the right side's control points mirrored and in reverse order, which keeps the shield
    // symmetrical; a change to one curve needs the same change in the other.
    l.PathBezierCubicCurveTo(At(c, h, -0.4f, 0.55f), At(c, h, -0.7f, 0.1f), At(c, h, -0.7f, -0.7f));
    l.PathFillConvex(col);
    l.AddLine(At(c, h, 0, -0.55f), At(c, h, 0, 0.6f), inner, std::max(1.5f, s * 0.07f));
}

void Tower(ImDrawList& l, ImVec2 c, float s, ImU32 col, ImU32 inner) {
    const float h = s / 2;
    l.AddRectFilled(At(c, h, -0.6f, -0.35f), At(c, h, 0.6f, 0.85f), col);
    // Three battlements 0.2 wide with gaps of 0.3, the outer two flush with the walls at -0.6 and
    // 0.6.
    for (float x : {-0.6f, -0.1f, 0.4f})
        l.AddRectFilled(At(c, h, x, -0.75f), At(c, h, x + 0.2f, -0.35f), col);
    l.AddRectFilled(At(c, h, -0.18f, 0.35f), At(c, h, 0.18f, 0.85f), inner, h * 0.15f);
}

void Burst(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float r = s * 0.48f;
    for (int i = 0; i < 8; ++i) {
        // The Pi / 8 offset turns the star so that no ray points straight up or sideways. A ray's
        // base spreads 0.28 radians to each side of its axis.
        const float a = static_cast<float>(i) * Pi / 4 + Pi / 8, w = 0.28f;
        l.AddTriangleFilled(ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r),
                            ImVec2(c.x + std::cos(a + w) * r * 0.35f, c.y + std::sin(a + w) * r * 0.35f),
                            ImVec2(c.x + std::cos(a - w) * r * 0.35f, c.y + std::sin(a - w) * r * 0.35f), col);
    }
    // The disc's radius, 0.38, exceeds the 0.35 at which the rays begin, so it closes the gaps
    // between their bases.
    l.AddCircleFilled(c, r * 0.38f, col, 16);
}

void Rings(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    // The outer ring's centre line is at 0.44 of the side; half the stroke adds 0.04, which keeps
    // it within the square's half of 0.5 unless the pixel floor applies.
    const float thick = std::max(1.5f, s * 0.08f);
    l.AddCircleFilled(c, s * 0.12f, col, 12);
    l.AddCircle(c, s * 0.27f, col, 20, thick);
    l.AddCircle(c, s * 0.44f, col, 24, thick);
}

void Dome(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2, thick = std::max(2.0f, s * 0.09f);
    // With y pointing down, Pi to 2 Pi runs from the left over the top to the right. The path is
    // stroked rather than filled, so the small disc inside remains visible.
    l.PathArcTo(At(c, h, 0, 0.45f), h * 0.8f, Pi, 2 * Pi, 20);
    l.PathStroke(col, 0, thick);
    l.AddLine(At(c, h, -0.95f, 0.5f), At(c, h, 0.95f, 0.5f), col, thick);
    l.AddCircleFilled(At(c, h, 0, 0.15f), h * 0.18f, col, 12);
}

void Impact(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2, thick = std::max(2.0f, s * 0.09f);
    // A shaft and a head make an arrow pointing down at the ground line; the two thinner strokes
    // fly up and outwards from the point of impact.
    l.AddRectFilled(At(c, h, -0.18f, -0.9f), At(c, h, 0.18f, -0.1f), col);
    l.AddTriangleFilled(At(c, h, -0.45f, -0.15f), At(c, h, 0.45f, -0.15f), At(c, h, 0, 0.35f), col);
    l.AddLine(At(c, h, -0.9f, 0.6f), At(c, h, 0.9f, 0.6f), col, thick);
    l.AddLine(At(c, h, -0.55f, 0.3f), At(c, h, -0.8f, 0.05f), col, thick * 0.7f);
    l.AddLine(At(c, h, 0.55f, 0.3f), At(c, h, 0.8f, 0.05f), col, thick * 0.7f);
}

void Fang(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    // The upper half circle, closed by a flat lower edge at -0.2, is the gum. The teeth start at
    // -0.25, slightly inside it, so no seam shows between them.
    l.PathArcTo(At(c, h, 0, -0.35f), h * 0.75f, Pi, 2 * Pi, 16);
    l.PathLineTo(At(c, h, 0.75f, -0.2f));
    l.PathLineTo(At(c, h, -0.75f, -0.2f));
    l.PathFillConvex(col);
    l.AddTriangleFilled(At(c, h, -0.6f, -0.25f), At(c, h, -0.15f, -0.25f), At(c, h, -0.38f, 0.85f), col);
    l.AddTriangleFilled(At(c, h, 0.15f, -0.25f), At(c, h, 0.6f, -0.25f), At(c, h, 0.38f, 0.85f), col);
}

void Claws(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    // This half width is already in pixels, so it is added to the mapped points directly instead
    // of going through the coordinate helper.
    const float h = s / 2, wide = std::max(1.5f, s * 0.07f);
    for (int i = -1; i <= 1; ++i) {
        const float x = static_cast<float>(i) * 0.42f, reach = i == 0 ? 0.8f : 0.66f;
        const ImVec2 top = At(c, h, x + 0.3f, -reach), mid = At(c, h, x, 0), bottom = At(c, h, x - 0.3f, reach);
        // A slash is two triangles sharing their widest edge at the middle, so it tapers to a
        // point at both ends. The middle slash reaches 0.8, the outer ones 0.66.
        l.AddTriangleFilled(top, ImVec2(mid.x - wide, mid.y), ImVec2(mid.x + wide, mid.y), col);
        l.AddTriangleFilled(ImVec2(mid.x + wide, mid.y), ImVec2(mid.x - wide, mid.y), bottom, col);
    }
}

void HeartShape(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    // Two discs make the lobes, and the triangle's top edge spans almost their full width,
    // reaching 0.76 where they reach 0.78.
    l.AddCircleFilled(At(c, h, -0.36f, -0.3f), h * 0.42f, col, 16);
    l.AddCircleFilled(At(c, h, 0.36f, -0.3f), h * 0.42f, col, 16);
    l.AddTriangleFilled(At(c, h, -0.76f, -0.15f), At(c, h, 0.76f, -0.15f), At(c, h, 0, 0.85f), col);
}

void Plus(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    // The bar's half width is in halves of the side too, so a bar is 0.24 of the side thick.
    const float h = s / 2, w = 0.24f;
    l.AddRectFilled(At(c, h, -w, -0.8f), At(c, h, w, 0.8f), col, h * 0.08f);
    l.AddRectFilled(At(c, h, -0.8f, -w), At(c, h, 0.8f, w), col, h * 0.08f);
}

void Swirl(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float thick = std::max(2.0f, s * 0.09f);
    for (int i = 0; i <= 28; ++i) {
        // The 29 points wind through 3.2 Pi, or 1.6 turns, while the radius grows evenly from 0.06
        // to 0.46 of the side.
        const float t = static_cast<float>(i) / 28.0f, a = t * 3.2f * Pi, r = s * (0.06f + 0.4f * t);
        l.PathLineTo(ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r));
    }
    l.PathStroke(col, 0, thick);
}

void Recharge(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float r = s * 0.36f, thick = std::max(2.0f, s * 0.1f);
    // Runs from -63 to 243 degrees, which leaves a gap of 54 degrees centred on the top.
    l.PathArcTo(c, r, -Pi * 0.35f, Pi * 1.35f, 24);
    l.PathStroke(col, 0, thick);
    // The point where the arc starts, at the upper right of the gap; the arrowhead is placed
    // around it. Its angle must match the arc's first angle, or the head comes loose from the
    // ring.
    const ImVec2 end(c.x + std::cos(-Pi * 0.35f) * r, c.y + std::sin(-Pi * 0.35f) * r);
    l.AddTriangleFilled(ImVec2(end.x - s * 0.2f, end.y - s * 0.06f), ImVec2(end.x + s * 0.14f, end.y - s * 0.12f),
                        ImVec2(end.x + s * 0.02f, end.y + s * 0.18f), col);
    // Two hands from the centre, the longer one up and the shorter one to the right, as on a clock
    // at three.
    l.AddLine(c, ImVec2(c.x, c.y - r * 0.6f), col, thick * 0.7f);
    l.AddLine(c, ImVec2(c.x + r * 0.45f, c.y), col, thick * 0.7f);
}

void Spikes(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    l.AddRectFilled(At(c, h, -0.9f, 0.55f), At(c, h, 0.9f, 0.75f), col);
    // The outer spikes are lower than the middle one. Their bases lie at 0.56, just inside the bar
    // that begins at 0.55.
    const float xs[] = {-0.6f, 0.0f, 0.6f}, tops[] = {-0.3f, -0.85f, -0.3f};
    for (int i = 0; i < 3; ++i)
        l.AddTriangleFilled(At(c, h, xs[i] - 0.28f, 0.56f), At(c, h, xs[i], tops[i]), At(c, h, xs[i] + 0.28f, 0.56f),
                            col);
}

// Two wings of three feathers each, spread from the middle.
void Wings(ImDrawList& l, ImVec2 c, float s, ImU32 col) {
    const float h = s / 2;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            // Feathers further down are shorter: the reach goes 0.95, 0.8, 0.65 while the tips
            // drop from -0.6 to -0.32 and -0.04.
            const float lift = static_cast<float>(i) * 0.28f, reach = 0.95f - static_cast<float>(i) * 0.15f;
            l.AddTriangleFilled(At(c, h, side * 0.1f, 0.1f + lift * 0.5f), At(c, h, side * reach, -0.6f + lift),
                                At(c, h, side * (reach - 0.2f), -0.3f + lift), col);
            // The second half of the feather; it shares the edge from the root to the inner tip
            // with the triangle above.
            l.AddTriangleFilled(At(c, h, side * 0.1f, 0.1f + lift * 0.5f),
                                At(c, h, side * (reach - 0.2f), -0.3f + lift),
                                At(c, h, side * 0.15f, 0.35f + lift * 0.5f), col);
        }
    l.AddCircleFilled(At(c, h, 0, 0.2f), h * 0.16f, col, 12);
}

// A monster's portrait: a round body in its theme's colour with big eyes.
void Face(ImDrawList& l, ImVec2 c, float s, const Media::Color& body, float alpha) {
    const float h = s / 2;
    // Layers go from back to front: a darker disc, larger and lower so that it shows as a rim
    // underneath, then the body, a faint highlight and the eyes.
    l.AddCircleFilled(At(c, h, 0, 0.1f), h * 0.82f, Rgba(Shade(body, 0.6f), alpha), 28);
    l.AddCircleFilled(At(c, h, 0, 0.05f), h * 0.78f, Rgba(body, alpha), 28);
    l.AddCircleFilled(At(c, h, -0.15f, -0.3f), h * 0.3f, Rgba({1, 1, 1, 0.25f}, alpha), 16);
    for (float x : {-0.3f, 0.3f}) {
        l.AddCircleFilled(At(c, h, x, -0.02f), h * 0.22f, White(alpha), 14);
        // The pupils sit slightly right of and below the middle of the whites, so the face looks
        // to one side.
        l.AddCircleFilled(At(c, h, x + 0.04f, 0.02f), h * 0.11f, Rgba({0.08f, 0.08f, 0.12f, 1}, alpha), 12);
    }
}

void DrawEmblem(ImDrawList& l, Emblem e, ImVec2 c, float s, ImU32 col, ImU32 back) {
    // The backing colour matters just to the ghost, for its eyes. With no default case, a compiler
    // that checks enum switches can point out an emblem left unhandled.
    switch (e) {
    case Emblem::Flame:
        Flame(l, c, s, col);
        break;
    case Emblem::Leaf:
        Leaf(l, c, s, col);
        break;
    case Emblem::Bolt:
        BoltShape(l, c, s, col);
        break;
    case Emblem::Snowflake:
        Snowflake(l, c, s, col);
        break;
    case Emblem::Spores:
        Spores(l, c, s, col);
        break;
    case Emblem::Web:
        WebShape(l, c, s, col);
        break;
    case Emblem::Ghost:
        GhostShape(l, c, s, col, back);
        break;
    case Emblem::Rock:
        Rock(l, c, s, col);
        break;
    case Emblem::Drop:
        Drop(l, c, s, col);
        break;
    case Emblem::None:
        break;
    }
}

// The colour already carries the alpha; it is passed separately for the streaks of the vanishing
// ghost, which mix a fainter white of their own.
void DrawGlyph(ImDrawList& l, Glyph g, ImVec2 c, float s, ImU32 col, ImU32 back, float alpha) {
    switch (g) {
    case Glyph::Speed:
        Speed(l, c, s, col);
        break;
    case Glyph::Chevrons:
        Chevrons(l, c, s, col);
        break;
    case Glyph::Shield:
        ShieldShape(l, c, s, col, back);
        break;
    case Glyph::Tower:
        Tower(l, c, s, col, back);
        break;
    case Glyph::Burst:
        Burst(l, c, s, col);
        break;
    case Glyph::Bolt:
        BoltShape(l, c, s, col);
        break;
    case Glyph::Rings:
        Rings(l, c, s, col);
        break;
    case Glyph::Dome:
        Dome(l, c, s, col);
        break;
    case Glyph::Impact:
        Impact(l, c, s, col);
        break;
    case Glyph::Fang:
        Fang(l, c, s, col);
        break;
    case Glyph::Claws:
        Claws(l, c, s, col);
        break;
    case Glyph::Heart:
        HeartShape(l, c, s, col);
        break;
    case Glyph::Plus:
        Plus(l, c, s, col);
        break;
    case Glyph::Ghost:
        GhostShape(l, c, s, col, back);
        break;
    case Glyph::Vanish: // a ghost fading out to the left
        // Moved right and shrunk to 0.85, the ghost leaves the left side free for the three
        // streaks, which are drawn around the unmoved centre.
        GhostShape(l, ImVec2(c.x + s * 0.12f, c.y), s * 0.85f, col, back);
        for (float y : {-0.25f, 0.05f, 0.35f})
            l.AddLine(At(c, s / 2, -0.95f, y), At(c, s / 2, -0.6f, y), White(0.6f * alpha), std::max(1.5f, s * 0.07f));
        break;
    case Glyph::Web:
        WebShape(l, c, s, col);
        break;
    case Glyph::Swirl:
        Swirl(l, c, s, col);
        break;
    case Glyph::Recharge:
        Recharge(l, c, s, col);
        break;
    case Glyph::Spikes:
        Spikes(l, c, s, col);
        break;
    case Glyph::Wings:
        Wings(l, c, s, col);
        break;
    // The face needs the tile colour rather than plain white, so the caller draws it itself and
    // never gets here with it.
    case Glyph::Face:
    case Glyph::None:
        break;
    }
}

// Names the glyph that uses the same shape function as the emblem, so that a badge repeating its
// glyph can be left out. The other emblems give None, which cannot match at the call below because
// icons without a glyph have returned by then.
Glyph SameAsEmblem(Emblem e) {
    switch (e) {
    case Emblem::Bolt:
        return Glyph::Bolt;
    case Emblem::Web:
        return Glyph::Web;
    case Emblem::Ghost:
        return Glyph::Ghost;
    default:
        return Glyph::None;
    }
}

} // namespace

std::optional<ThemedIcon> ThemedIcon::Parse(std::string_view sprite) {
    // Words are looked for after the last slash, so a folder name cannot supply a theme or glyph.
    // In "perks/mossguard" the folder is "perks" and the name "mossguard"; without a slash the
    // whole text is the name.
    const size_t slash = sprite.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : sprite.substr(0, slash);
    ThemedIcon icon;
    const ThemeWord* theme = EarliestWord(ThemeWords, name);
    if (theme)
        icon.Theme = theme->Theme;
    // The folder outranks the glyph words: a monster named after a claw or a shell still gets a
    // face. The test is on the end of the folder path, so parent folders before it do not matter.
    if (folder.ends_with("monsters"))
        icon.Kind = Glyph::Face;
    else if (const KindWord* kind = EarliestWord(KindWords, name))
        icon.Kind = kind->Kind;
    // Either a theme or a real glyph is enough for an icon. A face alone is not, since it has no
    // colour to take; the empty result tells the caller that the name gave nothing to draw.
    if (!theme && (icon.Kind == Glyph::None || icon.Kind == Glyph::Face))
        return std::nullopt;
    // A theme's colour wins over the neutral one, which is reached just for glyphs other than None
    // and Face.
    icon.Tile = theme ? theme->Tile : NeutralTile(icon.Kind, name);
    return icon;
}

void ThemedIcon::Draw(ImDrawList& list, const ImVec2& min, const ImVec2& max, float alpha, bool round,
                      const Media::Color& tint) const {
    // An index, not a pointer, because adding vertices can move the buffer. It marks where this
    // icon starts, so the tint leaves what was drawn earlier alone.
    const int first = list.VtxBuffer.Size;
    DrawUntinted(list, min, max, alpha, round);
    // White at full alpha changes nothing, so the pass over the vertices is skipped.
    if (tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f)
        return;
    // A tint darkens every part alike, as it would a picture: a locked monster's is black.
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        // Multiplying keeps the soft edges: vertices with zero alpha stay transparent under any
        // tint. A tint of (0, 0, 0, 1) blackens white glyph and coloured tile alike and leaves a
        // silhouette.
        ImVec4 c = ImGui::ColorConvertU32ToFloat4(list.VtxBuffer[i].col);
        c = ImVec4(c.x * tint.r, c.y * tint.g, c.z * tint.b, c.w * tint.a);
        list.VtxBuffer[i].col = ImGui::ColorConvertFloat4ToU32(c);
    }
}

void ThemedIcon::DrawUntinted(ImDrawList& list, const ImVec2& min, const ImVec2& max, float alpha, bool round) const {
    // Fits the largest centred square, so the icon is not stretched: in a box of 80 by 60 the side
    // is 60, with 10 free at left and right.
    const float size = std::min(max.x - min.x, max.y - min.y);
    const ImVec2 c((min.x + max.x) / 2, (min.y + max.y) / 2);
    const ImVec2 lo(c.x - size / 2, c.y - size / 2), hi(c.x + size / 2, c.y + size / 2);
    // One darker shade of the tile serves as the rim below it, the badge's disc and the cut-out
    // details of the glyphs.
    const ImU32 back = Rgba(Shade(Tile, 0.6f), alpha);
    if (Kind == Glyph::Face) {
        Face(list, c, size, Tile, alpha);
        if (Theme != Emblem::None) {
            // At the lower right of the face. The emblem's square of 0.22 has a half diagonal of
            // about 0.156, so even its corners fit the disc's radius of 0.17.
            const ImVec2 badge(c.x + size * 0.34f, c.y + size * 0.34f);
            list.AddCircleFilled(badge, size * 0.17f, back, 16);
            DrawEmblem(list, Theme, badge, size * 0.22f, White(alpha), back);
        }
        return;
    }
    // Half the side as corner radius turns the square into a circle.
    const float rounding = round ? size / 2 : size * 0.22f;
    // The same shape moved down by 4% goes first; the tile then covers it except for a strip along
    // the bottom that reads as thickness.
    list.AddRectFilled(ImVec2(lo.x, lo.y + size * 0.04f), ImVec2(hi.x, hi.y + size * 0.04f), back, rounding);
    list.AddRectFilled(lo, hi, Rgba(Tile, alpha), rounding);
    // A faint white sheen over the upper half, inset from the edges.
    list.AddRectFilled(ImVec2(lo.x + size * 0.06f, lo.y + size * 0.05f), ImVec2(hi.x - size * 0.06f, c.y),
                       Rgba({1, 1, 1, 0.14f}, alpha), rounding * 0.8f);
    // With a theme but no glyph word, the emblem itself becomes the large central picture and
    // needs no badge.
    if (Kind == Glyph::None) {
        DrawEmblem(list, Theme, c, size * 0.6f, White(alpha), back);
        return;
    }
    // The glyph leaves the lower right corner to the emblem, unless the glyph is the emblem.
    const bool badge =
        Theme != Emblem::None && SameAsEmblem(Theme) != Kind && !(Theme == Emblem::Ghost && Kind == Glyph::Vanish);
    // With a badge, the glyph moves up and left by 6% and shrinks from 0.6 to 0.52 of the side.
    // "ember_claw" gets a flame badge beside its claws; "fade" gets none, because its theme and
    // its glyph are both ghosts.
    const ImVec2 glyphAt = badge ? ImVec2(c.x - size * 0.06f, c.y - size * 0.06f) : c;
    DrawGlyph(list, Kind, glyphAt, size * (badge ? 0.52f : 0.6f), White(alpha), back, alpha);
    if (badge) {
        // On a round tile the badge must sit further in: an offset of 0.24 both ways is about 0.34
        // from the centre, and with the radius of 0.16 it just stays within the circle's 0.5.
        const ImVec2 at(c.x + size * (round ? 0.24f : 0.29f), c.y + size * (round ? 0.24f : 0.29f));
        list.AddCircleFilled(at, size * 0.16f, back, 16);
        DrawEmblem(list, Theme, at, size * 0.2f, White(alpha), back);
    }
}

} // namespace Client
