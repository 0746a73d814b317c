#include "client/ThemedIcon.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using Client::ThemedIcon;
using Emblem = ThemedIcon::Emblem;
using Glyph = ThemedIcon::Glyph;

namespace {

struct Case {
    const char* Sprite;
    Emblem Theme;
    Glyph Kind;
};

TEST(ThemedIcon, WordsOfTheNameGiveItsThemeAndKind) {
    const Case cases[] = {
        {"buttons/flame_rush", Emblem::Flame, Glyph::Speed},
        {"buttons/inferno_charge", Emblem::Flame, Glyph::Chevrons},
        {"icons/abilities/fortress_shell", Emblem::Leaf, Glyph::Tower}, // the first kind word wins
        {"icons/percs/frozen_heart", Emblem::Snowflake, Glyph::Heart},
        {"icons/percs/quick_strikes", Emblem::None, Glyph::Claws},   // a kind alone is enough
        {"icons/perks/ancient_moss", Emblem::Leaf, Glyph::None},     // so is a theme alone
        {"icons/monsters/rimefang", Emblem::Snowflake, Glyph::Face}, // a monster is a face, not a fang
        {"icons/monsters/mossguard", Emblem::Leaf, Glyph::Face},
    };
    for (const Case& c : cases) {
        const std::optional<ThemedIcon> icon = ThemedIcon::Parse(c.Sprite);
        ASSERT_TRUE(icon) << c.Sprite;
        EXPECT_EQ(icon->Theme, c.Theme) << c.Sprite;
        EXPECT_EQ(icon->Kind, c.Kind) << c.Sprite;
    }
}

TEST(ThemedIcon, NamesWithoutAKnownWordAreLeftToThePlainTile) {
    for (const char* sprite : {"", "icons/percs/mystery", "icons/monsters/nobody", "buttons/"})
        EXPECT_FALSE(ThemedIcon::Parse(sprite)) << sprite;
}

std::string ReadAsset(const char* file) {
    std::ifstream in(std::string(MR_CLIENT_ASSETS_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every sprite name in the designer file under the given folder, once each.
std::set<std::string> SpritesIn(const std::string& text, const std::string& folder) {
    std::set<std::string> sprites;
    const std::regex name("\"(" + folder + "/[a-z_]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        sprites.insert((*it)[1]);
    return sprites;
}

// What tells two icons apart at a glance: glyph, emblem and tile colour.
using Look = std::tuple<int, int, int, int, int>;
Look LookOf(const ThemedIcon& icon) {
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {static_cast<int>(icon.Kind), static_cast<int>(icon.Theme), channel(icon.Tile.r), channel(icon.Tile.g),
            channel(icon.Tile.b)};
}

// The icons of one kind that the player sees side by side (the ability button over a battle,
// the perk and evolution choices, the bestiary) each get a look of their own.
TEST(ThemedIcon, EveryIconTheGameShowsHasALookOfItsOwnAmongItsKind) {
    const std::string monsters = ReadAsset("monsters.json"), perks = ReadAsset("perks.json");
    ASSERT_FALSE(monsters.empty()) << "no monsters.json under " << MR_CLIENT_ASSETS_DIR;
    ASSERT_FALSE(perks.empty()) << "no perks.json under " << MR_CLIENT_ASSETS_DIR;
    const std::vector<std::set<std::string>> families = {
        SpritesIn(monsters, "buttons"), SpritesIn(monsters, "icons/abilities"), SpritesIn(monsters, "icons/perks"),
        SpritesIn(perks, "icons/percs"), SpritesIn(monsters, "icons/monsters")};
    for (const std::set<std::string>& family : families) {
        ASSERT_GT(family.size(), 1u);
        std::map<Look, std::string> seen;
        for (const std::string& sprite : family) {
            const std::optional<ThemedIcon> icon = ThemedIcon::Parse(sprite);
            ASSERT_TRUE(icon) << sprite << " would be a plain tile";
            const auto [at, fresh] = seen.emplace(LookOf(*icon), sprite);
            EXPECT_TRUE(fresh) << sprite << " looks like " << at->second;
        }
    }
}

} // namespace
