/*
 * Loads the shipped perk catalog into a test world and holds it against the shipped monsters:
 * first by id lookup alone, then by putting the evolved monsters' bodies on live bots. Bodies get
 * their perks through the function from AsPercSource, so that function is also tested by itself.
 * The second half feeds broken documents to PerkTemplates::Read and expects a ContentError that
 * names the exact place, with no template left in the world. Templates live in a scene of their
 * own, which is how leftovers are found.
 */
#include "content/PerkTemplates.h"

#include "abilities/active/CallPerc.h"
#include "abilities/active/Dash.h"
#include "abilities/active/ImmortalGhost.h"
#include "abilities/active/PercChargedAttack.h"
#include "abilities/areas/Disabler.h"
#include "abilities/areas/MushTrail.h"
#include "abilities/areas/WebTrail.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/perks/CastThorns.h"
#include "abilities/perks/HitsWithDOT.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/PercBase.h"
#include "content/ContentError.h"
#include "platform/core/GameObject.h"
#include "support/Arena.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Content::ContentError;
using Content::JsonDocument;
using Content::PerkTemplates;
using nlohmann::json;
using TestSupport::ArenaTest;

const std::filesystem::path AssetsDir(MR_ASSETS_DIR);

// Each call reads the file again and builds its templates in the world passed in, so a test calls
// it once and keeps the result.
PerkTemplates Shipped(Core::World& world) { return PerkTemplates::Load(AssetsDir / "perks.json", world); }

// The ids a body carries enable themselves; the ids an ability switches must not.
TEST_F(ArenaTest, ShippedPerksCoverEveryIdTheMonstersName) {
    const PerkTemplates perks = Shipped(A.T.World);
    for (const auto& entry : A.Library.Monsters) {
        const Progression::Monster& monster = *entry;
        for (const std::string& id : monster.bodyTemplate.Percs) {
            // An assertion rather than an expectation, because the next line dereferences what
            // FindPerc returns for the same id.
            ASSERT_TRUE(perks.Contains(id)) << monster.Id << " carries " << id;
            EXPECT_TRUE(perks.FindPerc(id)->EnableOnStart()) << id;
        }
        // Both the ability and its ConnectedPerc are optional, so a monster lacking either is
        // passed over without a failure.
        if (const auto& ability = monster.bodyTemplate.Ability)
            if (const std::string* id = ability->Get<std::string>("ConnectedPerc")) {
                ASSERT_TRUE(perks.Contains(*id)) << monster.Id << " switches " << *id;
                EXPECT_FALSE(perks.FindPerc(*id)->EnableOnStart()) << *id;
            }
    }
    const Abilities::PercBase* thorns = perks.FindPerc("frost_spikes");
    ASSERT_NE(thorns, nullptr);
    // The template object is named by its id, while PercName holds the display text, so
    // "frost_spikes" and "Frost Spikes" must not be swapped.
    EXPECT_EQ(perks.Find("frost_spikes")->Name(), "frost_spikes");
    EXPECT_TRUE(perks.Find("frost_spikes")->IsTemplate());
    EXPECT_EQ(thorns->PercName, "Frost Spikes");
    EXPECT_EQ(perks.Find("no_such_perk"), nullptr);
}

// Every stage-1 and stage-2 monster gets a working ability of its kind, and every kind is used.
TEST_F(ArenaTest, EveryEvolvedMonsterFightsWithItsAbilityAndPerks) {
    const PerkTemplates perks = Shipped(A.T.World);
    // Set before the first SwipeBody, so that the bodies built in the loop can take their perks
    // from this catalog.
    A.Bodies.SetPercSource(perks.AsPercSource());
    std::set<std::string> kinds;
    for (const auto& entry : A.Library.Monsters) {
        const Progression::Monster& monster = *entry;
        // Stage 0 has to be left out: the lines below dereference the optional Ability without
        // testing it, which only holds for monsters that have one.
        if (monster.MonsterBranchStage == 0)
            continue;
        Characters::Character& bot = A.SpawnBot({0, 0, 0});
        bot.Control->SwipeBody(monster);
        A.T.StepFrame();
        Abilities::ActiveAbility* ability = bot.Attact2Ability();
        ASSERT_NE(ability, nullptr) << monster.Id;
        kinds.insert(monster.bodyTemplate.Ability->Kind);
        // The data holds a double and the ability a float, so the expected value is narrowed first
        // and compared with float tolerance.
        EXPECT_FLOAT_EQ(ability->Cooldown(), static_cast<float>(*monster.bodyTemplate.Ability->Get<double>("Cooldown")))
            << monster.Id;
        // CallPerc and PercChargedAttack are the kinds checked for a connected perk. For another
        // kind the cast gives null and the block is skipped.
        if (auto* call = dynamic_cast<Abilities::CallPerc*>(ability)) {
            EXPECT_NE(call->ConnectedPerc.Get(), nullptr) << monster.Id;
        }
        if (auto* charged = dynamic_cast<Abilities::PercChargedAttack*>(ability)) {
            EXPECT_NE(charged->ConnectedPerc.Get(), nullptr) << monster.Id;
        }
        std::vector<Abilities::PercBase*> percs;
        bot.Control->CurrentBody->GetComponentsInChildren(percs, true);
        // Each perk is measured against its own flag: one that enables itself must be on by now,
        // and one that an ability switches must still be off, since no ability has been used.
        for (Abilities::PercBase* perc : percs)
            EXPECT_EQ(perc->IsEnabled(), perc->EnableOnStart()) << monster.Id << " " << perc->PercName;
        // The next bot spawns at the same point, so this one is removed first.
        A.T.World.Destroy(bot.GetGameObject());
    }
    // Comparing whole sets fails in both directions: when a listed kind is no longer used, and
    // when a monster brings a kind that is not listed here.
    EXPECT_EQ(kinds, (std::set<std::string>{"CallPerc", "Dash", "ImmortalGhost", "MushTrail", "PercChargedAttack",
                                            "WebTrail"}));
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(A.Log.Messages(Core::LogLevel::Warning).empty()) << A.Log.Messages(Core::LogLevel::Warning).front();
}

TEST_F(ArenaTest, PercSourceOutlivesTheCatalogObject) {
    PerkTemplates::PercSource source;
    {
        // The catalog object is destroyed at the end of this block while the world lives on. The
        // function must therefore not refer back to the catalog, and an unknown id must still give
        // null afterwards.
        const PerkTemplates perks = Shipped(A.T.World);
        source = perks.AsPercSource();
    }
    EXPECT_NE(source("thick_hide"), nullptr);
    EXPECT_EQ(source("missing"), nullptr);
}

TEST_F(ArenaTest, CastThornsGetsItsAreaAndAMatchingDebuff) {
    const PerkTemplates perks = Shipped(A.T.World);
    const auto* thorns = dynamic_cast<const Abilities::CastThorns*>(perks.FindPerc("glacial_spikes"));
    ASSERT_NE(thorns, nullptr);
    ASSERT_NE(thorns->ThornsFX.Get(), nullptr);
    // The area and the debuff have to carry the same tag. The ThornsTagMismatch case below shows
    // the reader refusing a pair that differs.
    EXPECT_EQ(thorns->ThornsFX->GetGameObject().Tag(), thorns->ThornsDebuff->DotAreaTag);
}

// Name becomes part of the test name, so it may hold only letters and digits. Location is the path
// of the offending value inside the document.
struct BadPerkCase {
    const char* Name;
    json Document;
    std::string Location;
    std::string Problem; // a part of the message
};

class BadPerks : public TestSupport::WorldTest, public ::testing::WithParamInterface<BadPerkCase> {};

TEST_P(BadPerks, OneClearErrorAndNothingBuilt) {
    const BadPerkCase& c = GetParam();
    // The document goes through text so that it is parsed as a file would be. The name given here
    // is only a label, which the error has to hand back.
    const JsonDocument document = JsonDocument::Parse(c.Document.dump(), "perks.json");
    try {
        PerkTemplates::Read(document, T.World);
        // FAIL returns from the test, so an accepted document ends here and the scene check below
        // does not run.
        FAIL() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), "perks.json");
        EXPECT_EQ(error.Location(), c.Location);
        EXPECT_NE(error.Problem().find(c.Problem), std::string::npos) << error.what();
    }
    // Reading is all or nothing. In DuplicateId the perk at index 0 is valid, yet it must not
    // remain once index 1 is refused.
    EXPECT_TRUE(T.World.RootObjects(Core::TemplateSceneId).empty()) << "nothing half-built";
}

// Starts from a plain ChangeHealth perk and lays the given fields over it, so a case spells out
// only what it breaks. Perk({}) passes a JSON null, not an empty object, and update throws on
// null, hence the check.
json Perk(json fields) {
    json perk = {{"Id", "p"}, {"Kind", "ChangeHealth"}, {"PercName", "P"}, {"PercIcon", "icons/p"}};
    if (fields.is_object())
        perk.update(fields);
    return perk;
}
// Taking a vector keeps the value an array even for one perk or none, so locations can count on an
// index.
json Perks(std::vector<json> perks) { return {{"Perks", perks}}; }

// A location may name a member that is absent: MissingRequiredEffect expects the error at Fx,
// which the document never had. In ThornsTagMismatch the error sits on the debuff's "Ice", and its
// message must mention the area's tag, "Thorns".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPerks,
    ::testing::Values(
        BadPerkCase{"UnknownKind", Perks({Perk({{"Kind", "Teleport"}})}), "/Perks/0/Kind", "expected one of"},
        BadPerkCase{"DuplicateId", Perks({Perk({}), Perk({})}), "/Perks/1/Id", "already"},
        BadPerkCase{"UnknownField", Perks({Perk({{"Absorbed", 3}})}), "/Perks/0/Absorbed", ""},
        BadPerkCase{"FractionOutOfRange", Perks({Perk({{"Kind", "LifeStealing"}, {"StealPercent", 1.5}})}),
                    "/Perks/0/StealPercent", ""},
        BadPerkCase{"WrongChangerKind", Perks({Perk({{"Buff", {{"Kind", "DOT"}}}})}), "/Perks/0/Buff/Kind",
                    "expected one of"},
        BadPerkCase{"MissingRequiredEffect", Perks({Perk({{"Kind", "SecondLife"}, {"_revive", {{"Kind", "Revive"}}}})}),
                    "/Perks/0/_revive/Fx", "needs one"},
        BadPerkCase{"ShieldWithoutShield", Perks({Perk({{"Kind", "ApplyShield"}})}), "/Perks/0/FixedAttackShield",
                    "missing"},
        BadPerkCase{"ThornsTagMismatch",
                    Perks({Perk({{"Kind", "CastThorns"},
                                 {"ThornsFX", {{"Timer", 2}, {"Tag", "Thorns"}}},
                                 {"ThornsDebuff", {{"Kind", "SlowingDot"}, {"DotAreaTag", "Ice"}}}})}),
                    "/Perks/0/ThornsDebuff/DotAreaTag", "Thorns"},
        BadPerkCase{"NoPerks", Perks({}), "/Perks", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
