/*
 * Reads characters.json into a player template and a bot template and checks that their components
 * are linked to each other and to the shared library and balancer. The fixture owns what the
 * reader needs: a world, a body factory working in it, the monster library and the balancer. One
 * test loads the shipped document from disk, one copies the bot into the world and follows the
 * copy's links, and the parameterised one damages a single value and expects one located error and
 * no new template.
 */
#include "content/CharacterTemplates.h"

#include "abilities/AbilityKindBuilders.h"
#include "characters/AimBot.h"
#include "characters/BodyControl.h"
#include "characters/BodyFactory.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/PlayableCharacter.h"
#include "characters/actions/AtackAction.h"
#include "content/ContentError.h"
#include "content/MonsterLibraryLoader.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "progression/LevelSystem.h"
#include "progression/PlayerLevelSystem.h"
#include "progression/ValuesBalancer.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::filesystem::path Assets(MR_ASSETS_DIR);

// The base class makes T before these members are built, so bodies can take T.World.
class CharacterTemplatesTest : public TestSupport::WorldTest {
protected:
    Progression::MonsterLibrary library = Content::LoadMonsterLibrary(Assets / "monsters.json");
    Progression::ValuesBalancer balancer;
    Characters::BodyFactory bodies{T.World};

    CharacterTemplatesTest() { Abilities::AbilityKindBuilders::RegisterAll(bodies); }

    // Writes the tree out as text and parses it again under the name characters.json, which is the
    // file name the broken cases expect in the error.
    Content::CharacterTemplates Read(const nlohmann::json& root) {
        return Content::CharacterTemplates::Read(Content::JsonDocument::Parse(root.dump(), "characters.json"),
                                                 {bodies, library, &balancer, nullptr});
    }
    // Parses the shipped document afresh on each call, so a test can change its own tree freely.
    static nlohmann::json Shipped() {
        std::ifstream file(Assets / "characters.json");
        return nlohmann::json::parse(file);
    }
};

TEST_F(CharacterTemplatesTest, ShippedTemplatesAreWiredCharacters) {
    Content::CharacterTemplates templates =
        Content::CharacterTemplates::Load(Assets / "characters.json", {bodies, library, &balancer, nullptr});
    Core::GameObject& player = *templates.Player();
    Core::GameObject& bot = *templates.Bot();
    EXPECT_TRUE(player.IsTemplate());
    EXPECT_TRUE(bot.IsTemplate());
    EXPECT_EQ(player.Layer(), 10);
    EXPECT_EQ(bot.Layer(), 13);
    EXPECT_NE(player.GetComponent<Characters::PlayableCharacter>(), nullptr);
    EXPECT_NE(player.GetComponent<Progression::PlayerLevelSystem>(), nullptr);
    EXPECT_EQ(bot.GetComponent<Progression::PlayerLevelSystem>(), nullptr);
    // Compared by address: the level system must use the very balancer handed to Load.
    EXPECT_EQ(bot.GetComponent<Progression::LevelSystem>()->_valuesBalancer, &balancer);

    // The bot's first child is where its controller goes: a sensing trigger.
    auto* senses = bot.GetChild(0).GetComponent<Physics::SphereCollider>();
    ASSERT_NE(senses, nullptr);
    EXPECT_TRUE(senses->_isTrigger);
    EXPECT_FLOAT_EQ(senses->_radius, 10.0f);

    auto& character = *player.GetComponent<Characters::Character>();
    // The character's links must lead to components of its own object, which only an address
    // comparison can tell.
    EXPECT_EQ(character.HealtyStats.Get(), player.GetComponent<Characters::HealthAdapter>());
    EXPECT_EQ(character.Control.Get(), player.GetComponent<Characters::BodyControl>());
    EXPECT_FLOAT_EQ(character.AttactAbility->Cooldown(), 0.8f);
    EXPECT_FLOAT_EQ(character.AttactAbility->_radious, 1.0f);
    EXPECT_EQ(character._valuesBalancer, &balancer);
    ASSERT_NE(character._aimBot.Get(), nullptr);
    EXPECT_FLOAT_EQ(character._aimBot->_triggerZone->_radius, 6.0f);
    EXPECT_TRUE(character._aimBot->_triggerZone->_isTrigger);
    EXPECT_EQ(character._aimBot->_player.Get(), &character);
    auto* controller = player.GetComponent<Physics::CharacterController>();
    EXPECT_FLOAT_EQ(controller->_height, 1.8f);

    const Characters::BodyControl& control = *character.Control;
    EXPECT_EQ(control.ActiveMonsterCard(), library.FindById("ember_pup"));
    EXPECT_EQ(control.Stats, library.FindById("ember_pup")->stats);
    EXPECT_EQ(control.CurrentBody->Parent(), &player);
    EXPECT_NE(control.CurrentAnimator.Get(), nullptr);
}

// Placed in a world, a template's links point into the copy.
TEST_F(CharacterTemplatesTest, InstancesLinkThemselves) {
    Content::CharacterTemplates templates = Read(Shipped());
    Core::GameObject& copy = T.World.Instantiate(*templates.Bot());
    auto& character = *copy.GetComponent<Characters::Character>();
    // A link still leading to the template would give the template's address as owner here, not
    // the copy's.
    EXPECT_EQ(&character.HealtyStats->GetGameObject(), &copy);
    EXPECT_EQ(&character.AttactAbility->GetGameObject(), &copy);
    EXPECT_EQ(character.Control->CurrentBody->Parent(), &copy);
    EXPECT_EQ(character.Healty(), 72);
}

// One change to the shipped document and the error it must cause. A null Value removes the key at
// Pointer, another Value replaces it; Problem is a fragment searched for in the message.
struct BrokenCase {
    const char* Name;
    std::string Pointer;
    nlohmann::json Value;
    std::string Location;
    std::string Problem;
};

class CharacterTemplatesBroken : public CharacterTemplatesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(CharacterTemplatesBroken, GivesOneErrorAndBuildsNothing) {
    const BrokenCase& c = GetParam();
    nlohmann::json root = Shipped();
    // Assigning null would leave the key in place, so it is erased from its parent: for
    // /Player/Aim the parent is /Player and the key is Aim.
    if (c.Value.is_null())
        root[nlohmann::json::json_pointer(c.Pointer).parent_pointer()].erase(
            nlohmann::json::json_pointer(c.Pointer).back());
    else
        root[nlohmann::json::json_pointer(c.Pointer)] = c.Value;
    // The count is taken as a baseline, so the final check doesn't depend on the template scene
    // being empty at the start.
    const size_t templatesBefore = T.World.RootObjects(Core::TemplateSceneId).size();
    try {
        Read(root);
        // FAIL returns from the test, so the template count below is checked only after an error
        // was thrown.
        FAIL() << "accepted";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.File(), "characters.json");
        EXPECT_EQ(error.Location(), c.Location);
        EXPECT_NE(error.Problem().find(c.Problem), std::string::npos) << error.what();
    }
    EXPECT_EQ(T.World.RootObjects(Core::TemplateSceneId).size(), templatesBefore);
}

// The numeric cases sit just outside their limits: 0.7 under a minimum height of 0.8, and a
// cooldown of exactly 0 where the limit is strictly greater.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterTemplatesBroken,
    ::testing::Values(
        BrokenCase{"LayerAttacksMiss", "/Bot/Layer", 12, "/Bot/Layer", "10 or 13"},
        BrokenCase{"UnknownBody", "/Player/Body", "dragon", "/Player/Body", "no monster has this Id"},
        BrokenCase{"ShortController", "/Bot/Controller/Height", 0.7, "/Bot/Controller/Height", ">= 0.8"},
        BrokenCase{"NoAttackRadius", "/Player/MainAttack/_radious", nullptr, "/Player/MainAttack/_radious", "missing"},
        BrokenCase{"ZeroCooldown", "/Bot/MainAttack/Cooldown", 0, "/Bot/MainAttack/Cooldown", "> 0"},
        BrokenCase{"BadBarColour", "/Player/HealthBar/Color", "green", "/Player/HealthBar/Color", "#rrggbb"},
        BrokenCase{"AimOnABot", "/Bot/Aim", nlohmann::json{{"Radius", 5}}, "/Bot/Aim", ""},
        BrokenCase{"PlayerWithoutAim", "/Player/Aim", nullptr, "/Player/Aim", "missing"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
