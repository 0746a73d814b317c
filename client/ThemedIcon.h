#pragma once

#include "platform/media/Color.h"

#include <optional>
#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace Client {

// The picture the game ships none of for an ability, a perk or a monster, made from its
// identifier ("buttons/flame_rush", "icons/percs/frozen_heart", "icons/monsters/voltfox"):
// words of the name give a theme (its colour and emblem: fire, moss, storm, ice, spore, web,
// ghost, stone, poison, blood) and a kind (the glyph: speed, shield, heart, fang...). The tile
// takes the theme's colour, the glyph sits in the middle and the emblem in a corner, so two
// abilities of one branch differ by glyph and shade, and a perk shows what it does.
class ThemedIcon {
public:
    enum class Emblem { None, Flame, Leaf, Bolt, Snowflake, Spores, Web, Ghost, Rock, Drop };
    enum class Glyph {
        None,
        Speed,
        Chevrons,
        Shield,
        Tower,
        Burst,
        Bolt,
        Rings,
        Dome,
        Impact,
        Fang,
        Claws,
        Heart,
        Plus,
        Ghost,
        Vanish,
        Web,
        Swirl,
        Recharge,
        Spikes,
        Wings,
        Face
    };

    Emblem Theme = Emblem::None;
    Glyph Kind = Glyph::None;
    Media::Color Tile;

    // Empty for a name in which no word is known: the caller draws its plain tile.
    static std::optional<ThemedIcon> Parse(std::string_view sprite);
    // `tint` multiplies every colour of the icon, as an image's colour does its picture.
    void Draw(ImDrawList& list, const ImVec2& min, const ImVec2& max, float alpha, bool round,
              const Media::Color& tint) const;

private:
    void DrawUntinted(ImDrawList& list, const ImVec2& min, const ImVec2& max, float alpha, bool round) const;
};

} // namespace Client
