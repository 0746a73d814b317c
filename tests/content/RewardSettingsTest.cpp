/*
 * Reads the reward settings against the real perk catalog and monster library, since the perk ids
 * in the file mean nothing without the catalog. The shipped file must resolve to perks that do not
 * enable themselves. A table of broken texts then pins down the start of each error message, place
 * included.
 */
#include "content/RewardSettings.h"

#include "characters/actions/PercBase.h"
#include "content/ContentError.h"
#include "content/MonsterLibraryLoader.h"
#include "content/PerkTemplates.h"
#include "progression/MonsterLibrary.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using Content::ContentError;
using Content::JsonDocument;
using Content::RewardSettings;

namespace {

const std::filesystem::path AssetsDir(MR_ASSETS_DIR);

// The base fixture, and with it T.World, is constructed before these members, so their
// initialisers can already load templates into that world.
class RewardSettingsTest : public TestSupport::WorldTest {
protected:
    Content::PerkTemplates perks = Content::PerkTemplates::Load(AssetsDir / "perks.json", T.World);
    Progression::MonsterLibrary library = Content::LoadMonsterLibrary(AssetsDir / "monsters.json");

    RewardSettings Read(const std::string& text) {
        return RewardSettings::Read(JsonDocument::Parse(text, "rewards.json"), perks, library);
    }
};

TEST_F(RewardSettingsTest, TheShippedRewardsAreCatalogPerksThatWaitToBeEnabled) {
    const RewardSettings settings = RewardSettings::Load(AssetsDir / "rewards.json", perks, library);
    // Ties the data to the code: a change to BranchesCount also needs a change to rewards.json.
    EXPECT_EQ(settings.MaxStartUnit, Progression::MonsterLibrary::BranchesCount);
    ASSERT_FALSE(settings.PercsToReward.empty());
    // The loop indexes both lists with one counter, so unequal sizes have to stop the test first.
    ASSERT_EQ(settings.PercsToReward.size(), settings.PercIds.size());
    for (std::size_t i = 0; i < settings.PercIds.size(); ++i) {
        SCOPED_TRACE(settings.PercIds[i]);
        ASSERT_TRUE(settings.PercsToReward[i]);
        // Compares addresses: the reward must be the catalog's own template, not a copy of it.
        EXPECT_EQ(settings.PercsToReward[i].Get(), perks.FindPerc(settings.PercIds[i]));
        EXPECT_FALSE(settings.PercsToReward[i]->EnableOnStart());
    }
}

TEST_F(RewardSettingsTest, ABadFileGivesOneErrorNamingWhereAndWhat) {
    struct Case {
        const char* Label;
        const char* Text;
        const char* Message;
    };
    // The number in a location is the list index: "tough_skin" at 0 is accepted, so the error
    // names /PercsToReward/1. The start counts 0 and 25 lie just outside the two ends of the range
    // 1 to 24.
    const Case cases[] = {
        {"unknown perk", R"({"PercsToReward": ["tough_skin", "nine_lives"], "MaxStartUnit": 8})",
         "rewards.json: /PercsToReward/1: unknown perk \"nine_lives\""},
        {"perk that enables itself", R"({"PercsToReward": ["thick_hide"], "MaxStartUnit": 8})",
         "rewards.json: /PercsToReward/0: perk \"thick_hide\" enables itself on start; a reward perk must not"},
        {"no perks", R"({"PercsToReward": [], "MaxStartUnit": 8})", "rewards.json: /PercsToReward: "},
        {"no bots' start count", R"({"PercsToReward": ["tough_skin"]})", "rewards.json: /MaxStartUnit: missing"},
        {"start count 0", R"({"PercsToReward": ["tough_skin"], "MaxStartUnit": 0})",
         "rewards.json: /MaxStartUnit: expected a whole number from 1 to 24"},
        {"start count beyond the library", R"({"PercsToReward": ["tough_skin"], "MaxStartUnit": 25})",
         "rewards.json: /MaxStartUnit: expected a whole number from 1 to 24"},
        {"unknown key", R"({"PercsToReward": ["tough_skin"], "MaxStartUnit": 8, "Extra": 1})", "rewards.json: /Extra"},
        {"malformed", R"({"PercsToReward": [)", "rewards.json: line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        try {
            Read(c.Text);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const ContentError& e) {
            // rfind from position 0 can match only at the very start, so this asks whether the
            // message begins with the expected text. What follows is free: "rewards.json: /Extra"
            // passes with whatever explanation comes after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

} // namespace
