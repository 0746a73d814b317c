/*
 * Checks that a monster library written as JSON becomes a linked MonsterLibrary in index order,
 * and that a broken one is refused with one precise message. Small generators build the smallest
 * valid library in memory; a case edits it, dumps it to text and sends it through the parser and
 * the loader, as the text of a file would go. The last case works with real files in a temporary
 * folder. The index of a monster is its branch plus 8 times its stage, so monster 11 is branch 3
 * at stage 1.
 */
#include "content/MonsterLibraryLoader.h"

#include "content/ContentError.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

using Content::ContentError;
using Content::JsonDocument;
using nlohmann::json;
using Progression::Monster;
using Progression::MonsterLibrary;

namespace {

// The Id carries the index, so a message that names "m18" also tells its place: 18 % 8 is branch 2
// and 18 / 8 is stage 2.
std::string Id(int index) { return "m" + std::to_string(index); }

// The smallest complete library: monster i is branch i % 8, stage i / 8, evolving into i + 8.
json MinimalMonster(int index) {
    const int stage = index / MonsterLibrary::BranchesCount;
    // nlohmann::json turns a brace list of string-led pairs into an object and other lists, such
    // as the three numbers of Scale, into an array. An empty brace list would not give an array,
    // so NextEvo uses json::array(), which also lets the push_back below work.
    json monster = {
        {"Id", Id(index)},
        {"MonsterBranchID", index % MonsterLibrary::BranchesCount},
        {"MonsterBranchStage", stage},
        {"bodyTemplate",
         {{"Name", "Monster " + std::to_string(index)},
          {"Look", {{"Shape", "sphere"}, {"BodyColor", "#102030"}, {"AccentColor", "#FFffFF"}, {"Scale", {1, 2, 3}}}}}},
        {"sprite", "icons/m"},
        {"stats", {{"Speed", 4}, {"Damage", 10}, {"Health", 80}}},
        {"attackAudio", "sfx/attack"},
        {"dieAudio", "sfx/die"},
        {"NextEvo", json::array()},
    };
    // The loader refuses an ability on a stage-0 monster and demands one from stage 1 on, so both
    // parts are added for the later stages alone.
    if (stage > 0) {
        monster["bodyTemplate"]["Ability"] = {{"Kind", "Dash"}, {"Cooldown", 5}};
        monster["abilityDescription"] = {{"LobbyIcon", "icons/a"},
                                         {"GameplayButtonIcon", "buttons/a"},
                                         {"AudioOnUse", "sfx/a"},
                                         {"Description", "Dash\nRuns."}};
    }
    // Monsters 0 to 15 point one stage up in their own branch, as in m3 to m11 to m19. Monsters 16
    // to 23 are the last stage and keep an empty list, since a next stage there is an error.
    if (stage < MonsterLibrary::StagesCount - 1)
        monster["NextEvo"].push_back(Id(index + MonsterLibrary::BranchesCount));
    return monster;
}

json MinimalLibrary() {
    json library = {{"Monsters", json::array()}, {"EvolutionBranches", json::array()}};
    for (int i = 0; i < MonsterLibrary::MonstersCount; ++i)
        library["Monsters"].push_back(MinimalMonster(i));
    // The first eight monsters are the stage-0 ones, so branch b starts at the monster with index
    // b.
    for (int b = 0; b < MonsterLibrary::BranchesCount; ++b)
        library["EvolutionBranches"].push_back({{"Origin", Id(b)}});
    return library;
}

MonsterLibrary Read(const std::string& text) {
    // The document is a temporary that is gone once this returns, so the library handed back must
    // not depend on it.
    return Content::ReadMonsterLibrary(JsonDocument::Parse(text, "monsters.json"));
}

// The one message loading gives, or "loaded" when it succeeds.
std::string ErrorOf(const std::function<MonsterLibrary()>& load) {
    // Handlers are tried in order, so the one for ContentError has to stand first. The second
    // marks other exceptions, such as one thrown by the JSON library, with a prefix that keeps
    // them from matching an expected message.
    try {
        load();
    } catch (const ContentError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("not a content error: ") + error.what();
    }
    return "loaded";
}

TEST(MonsterLibraryLoader, ReadsEntriesInAnyOrderIntoLibraryOrderAndLinksThem) {
    json data = MinimalLibrary();
    // Taken and filled before the reversal, while place 11 still holds m11. Afterwards m11 sits at
    // place 23 - 11 = 12, and this reference would show another monster.
    json& parts = data["Monsters"][11]["bodyTemplate"]["Look"];
    parts.update(
        {{"Ears", 2}, {"Legs", 8}, {"Spikes", 5}, {"Tail", 1.5}, {"Wings", 0.75}, {"Shell", 1.2}, {"Hover", 0.3}});
    // The file now starts with m23 and ends with m0, so the loader has to place entries by branch
    // and stage and not by their position.
    std::reverse(data["Monsters"].begin(), data["Monsters"].end());
    const MonsterLibrary library = Read(data.dump());

    ASSERT_EQ(library.Monsters.size(), 24u);
    for (int i = 0; i < MonsterLibrary::MonstersCount; ++i)
        EXPECT_EQ(library.Get(i)->Id, Id(i));
    const Monster& baby = *library.Get(3);
    ASSERT_EQ(baby.NextEvo.size(), 1u);
    // The same address is expected, not just the same Id: NextEvo points at the library's own
    // entries, and the pointers have to hold after the library was returned by value.
    EXPECT_EQ(baby.NextEvo[0], library.Get(11));
    EXPECT_EQ(library.Origin(3), &baby);
    EXPECT_FALSE(baby.bodyTemplate.Ability);
    EXPECT_EQ(baby.bodyTemplate.Look.BodyColor, (Progression::Rgb{0x10, 0x20, 0x30}));
    // The accent colour is written "#FFffFF", so hex digits are accepted in both cases.
    EXPECT_EQ(baby.bodyTemplate.Look.AccentColor, (Progression::Rgb{255, 255, 255}));
    EXPECT_EQ(baby.bodyTemplate.Look.Scale, (Core::Vector3{1, 2, 3}));
    // Eyes are left out of the file as well but default to 2, unlike the legs and the tail, which
    // default to zero.
    EXPECT_EQ(baby.bodyTemplate.Look.Eyes, 2);
    EXPECT_EQ(baby.bodyTemplate.Look.Legs, 0); // parts the file leaves out are not there
    EXPECT_EQ(baby.bodyTemplate.Look.Tail, 0.0f);
    EXPECT_EQ(baby.stats, (Characters::CharacterStats{4.0f, 10, 80}));

    const Progression::MonsterBodyLook& look = library.Get(11)->bodyTemplate.Look;
    EXPECT_EQ(std::tie(look.Ears, look.Legs, look.Spikes), std::make_tuple(2, 8, 5));
    EXPECT_EQ(std::tie(look.Tail, look.Wings, look.Shell, look.Hover), std::make_tuple(1.5f, 0.75f, 1.2f, 0.3f));

    // Fields the file leaves out get the ability component's defaults.
    const auto& dash = *library.Get(11)->bodyTemplate.Ability;
    EXPECT_EQ(dash.Kind, "Dash");
    // The file gives the whole number 5, and the ability holds it as a double. Asking for it by
    // another type would not be the same read.
    EXPECT_EQ(*dash.Get<double>("Cooldown"), 5.0);
    EXPECT_EQ(*dash.Get<double>("DashTime"), 1.0);
    EXPECT_EQ(*dash.Get<double>("OnDashSpeedMultiplier"), 4.0);
    EXPECT_EQ(*dash.Get<bool>("InvulnerableOnDash"), false);
}

struct BrokenCase {
    const char* Name;
    // Edits a valid library in place, so the fault it brings in is the reason for the message.
    std::function<void(json&)> Break;
    const char* Message;
};

TEST(MonsterLibraryLoader, EachBrokenLibraryGivesItsOneMessage) {
    // Some edits break more than one rule, and the expected message then fixes which check speaks
    // first. Giving monster 9 branch 0 makes index 8 appear twice (0 + 8 * 1) and leaves index 9
    // empty: the duplicate is reported. Erasing entry 20 also leaves m12 evolving into an unknown
    // Id: the missing index is reported. Sending m0 to m9 is a valid step by itself, but nothing
    // leads to m8 any more, nor through it to m16, and m8 is named.
    const BrokenCase cases[] = {
        {"wrong type", [](json& d) { d["Monsters"][3]["stats"]["Health"] = "ten"; },
         R"(monsters.json: /Monsters/3/stats/Health: expected a whole number >= 1, got "ten")"},
        {"speed of zero", [](json& d) { d["Monsters"][3]["stats"]["Speed"] = 0; },
         "monsters.json: /Monsters/3/stats/Speed: expected a number > 0 and <= 100, got 0"},
        {"branch out of range", [](json& d) { d["Monsters"][3]["MonsterBranchID"] = 8; },
         "monsters.json: /Monsters/3/MonsterBranchID: expected a whole number from 0 to 7, got 8"},
        {"stage out of range", [](json& d) { d["Monsters"][3]["MonsterBranchStage"] = -1; },
         "monsters.json: /Monsters/3/MonsterBranchStage: expected a whole number from 0 to 2, got -1"},
        {"duplicate index", [](json& d) { d["Monsters"][9]["MonsterBranchID"] = 0; },
         "monsters.json: /Monsters/9: duplicate library index 8 (branch 0, stage 1), first given at /Monsters/8"},
        {"missing index", [](json& d) { d["Monsters"].erase(20); },
         "monsters.json: /Monsters: no entry for library index 20 (branch 4, stage 2)"},
        {"duplicate id", [](json& d) { d["Monsters"][5]["Id"] = "m4"; },
         R"(monsters.json: /Monsters/5/Id: duplicate Id "m4", first given at /Monsters/4)"},
        {"dangling NextEvo", [](json& d) { d["Monsters"][2]["NextEvo"][0] = "m99"; },
         R"(monsters.json: /Monsters/2/NextEvo/0: no monster has the Id "m99")"},
        {"NextEvo skipping a stage", [](json& d) { d["Monsters"][2]["NextEvo"][0] = "m18"; },
         R"(monsters.json: /Monsters/2/NextEvo/0: "m18" is a stage-2 monster, a stage-0 monster evolves into stage 1)"},
        {"NextEvo listing a stage twice", [](json& d) { d["Monsters"][2]["NextEvo"].push_back("m10"); },
         R"(monsters.json: /Monsters/2/NextEvo/1: "m10" is listed twice)"},
        {"baby without next stage", [](json& d) { d["Monsters"][2].erase("NextEvo"); },
         "monsters.json: /Monsters/2/NextEvo: a stage-0 monster needs at least one next stage"},
        {"last stage evolving", [](json& d) { d["Monsters"][18]["NextEvo"].push_back("m10"); },
         "monsters.json: /Monsters/18/NextEvo: a stage-2 monster has no next stage"},
        {"baby with an ability",
         [](json& d) { d["Monsters"][1]["bodyTemplate"]["Ability"] = d["Monsters"][9]["bodyTemplate"]["Ability"]; },
         "monsters.json: /Monsters/1/bodyTemplate/Ability: a stage-0 monster has no active ability"},
        {"evolution without an ability", [](json& d) { d["Monsters"][9]["bodyTemplate"].erase("Ability"); },
         "monsters.json: /Monsters/9/bodyTemplate/Ability: missing, a stage-1 monster has an active ability"},
        {"unknown ability kind", [](json& d) { d["Monsters"][9]["bodyTemplate"]["Ability"]["Kind"] = "Fireball"; },
         R"(monsters.json: /Monsters/9/bodyTemplate/Ability/Kind: expected one of "CallPerc", "Dash", "ImmortalGhost", "MushTrail", "WebTrail", "PercChargedAttack", got "Fireball")"},
        {"ability field of another kind", [](json& d) { d["Monsters"][9]["bodyTemplate"]["Ability"]["PoolSize"] = 3; },
         "monsters.json: /Monsters/9/bodyTemplate/Ability/PoolSize: unknown key (known keys: Kind, Cooldown, "
         "DashTime, OnDashSpeedMultiplier, DamageMultiplier, InvulnerableOnDash)"},
        {"ability field without default missing",
         [](json& d) {
             // Dash may leave out DashTime because it has a default. _abilityDuration of
             // ImmortalGhost has none, so giving the kind and the cooldown is not enough.
             d["Monsters"][9]["bodyTemplate"]["Ability"] = {{"Kind", "ImmortalGhost"}, {"Cooldown", 9}};
         },
         "monsters.json: /Monsters/9/bodyTemplate/Ability/_abilityDuration: missing, expected a whole number >= 1"},
        {"misspelt key", [](json& d) { d["Monsters"][3]["stats"]["Healt"] = 10; },
         "monsters.json: /Monsters/3/stats/Healt: unknown key (known keys: Speed, Damage, Health)"},
        {"too many legs", [](json& d) { d["Monsters"][3]["bodyTemplate"]["Look"]["Legs"] = 9; },
         "monsters.json: /Monsters/3/bodyTemplate/Look/Legs: expected a whole number from 0 to 8, got 9"},
        {"tail too long", [](json& d) { d["Monsters"][3]["bodyTemplate"]["Look"]["Tail"] = 2.5; },
         "monsters.json: /Monsters/3/bodyTemplate/Look/Tail: expected a number from 0 to 2, got 2.5"},
        {"wings of a word", [](json& d) { d["Monsters"][3]["bodyTemplate"]["Look"]["Wings"] = "big"; },
         R"(monsters.json: /Monsters/3/bodyTemplate/Look/Wings: expected a number from 0 to 2, got "big")"},
        {"bad colour", [](json& d) { d["Monsters"][3]["bodyTemplate"]["Look"]["BodyColor"] = "red"; },
         R"(monsters.json: /Monsters/3/bodyTemplate/Look/BodyColor: expected a colour "#rrggbb", got "red")"},
        {"origin of another stage", [](json& d) { d["EvolutionBranches"][2]["Origin"] = "m10"; },
         R"(monsters.json: /EvolutionBranches/2/Origin: "m10" is branch 2 stage 1, the origin of branch 2 is its stage-0 monster)"},
        {"branch missing", [](json& d) { d["EvolutionBranches"].erase(7); },
         "monsters.json: /EvolutionBranches: expected an array of 8 entries, got 7 entries"},
        {"unreachable stage", [](json& d) { d["Monsters"][0]["NextEvo"][0] = "m9"; },
         R"(monsters.json: /Monsters/8: "m8" cannot be reached by evolving from any branch origin)"},
        {"root of another type", [](json& d) { d = json::array(); }, "monsters.json: expected an object, got an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for the case, so that edits do not add up from one case to the next.
        json data = MinimalLibrary();
        c.Break(data);
        EXPECT_EQ(ErrorOf([&] { return Read(data.dump()); }), c.Message);
    }
}

TEST(MonsterLibraryLoader, MalformedTextGivesItsPosition) {
    // The stray brace is the 15th character of the only line. The text fails in the parser, before
    // there are values to point at, so the message gives a line and column in place of a pointer.
    EXPECT_EQ(ErrorOf([] { return Read("{\"Monsters\": [}"); }),
              "monsters.json: line 1, column 15: malformed JSON: syntax error while parsing value - unexpected '}'; "
              "expected '[', '{', or a literal");
}

// A fresh folder under the temp directory, removed with its contents afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp creates the folder and writes its unique name over the six X's, so it needs a
        // writable string and not a literal. The path is read back from that same string.
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-content-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot create a temp folder";
        _path = pattern;
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failed removal there and does not throw. An
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

TEST(MonsterLibraryLoader, BrokenOrMissingAssetFileIsNamedInItsMessage) {
    // Starts from the library in the assets folder and breaks one value, so the loader also runs
    // on full-sized content. If that file cannot be read, json::parse throws and the test fails
    // here.
    std::ifstream shipped(std::filesystem::path(MR_ASSETS_DIR) / "monsters.json");
    json data = json::parse(shipped);
    // The 3 is a position in the file, whichever monster stands there, and the pointer in the
    // message counts the same way.
    data["Monsters"][3]["stats"]["Health"] = "ten";

    const TempFolder folder;
    const auto file = folder.Path() / "monsters.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens the file. Indenting by 2 spreads it over many lines without changing
    // the pointers.
    std::ofstream(file) << data.dump(2);
    // Loading from disk puts the full path in front of the message, where the cases above have the
    // short name they passed to the parser.
    EXPECT_EQ(ErrorOf([&] { return Content::LoadMonsterLibrary(file); }),
              file.generic_string() + R"(: /Monsters/3/stats/Health: expected a whole number >= 1, got "ten")");

    // The folder exists and the file was not written, so the missing file itself has to be what
    // the message names.
    const auto missing = folder.Path() / "nothing.json";
    EXPECT_EQ(ErrorOf([&] { return Content::LoadMonsterLibrary(missing); }),
              missing.generic_string() + ": file not found");
}

} // namespace
