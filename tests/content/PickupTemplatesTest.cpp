/*
 * Checks the pickup catalog at three levels: what changer each shipped template carries, what
 * happens when a character meets an instance in a running world, and how broken documents are
 * refused. The live tests instantiate a template, step frames so that the physics can report the
 * contact, and then read the result from the character. The balancer is passed in by pointer,
 * since an experience pickup can take its amount from there instead of from the file.
 */
#include "content/PickupTemplates.h"

#include "abilities/changers/Bomb.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/Experience.h"
#include "abilities/changers/FixedDamageShield.h"
#include "abilities/changers/Healing.h"
#include "abilities/changers/PickupableSC.h"
#include "abilities/changers/SpeedBoost.h"
#include "characters/Character.h"
#include "content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "progression/LevelSystem.h"
#include "support/Arena.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Content::ContentError;
using Content::JsonDocument;
using Content::PickupTemplates;
using nlohmann::json;
using TestSupport::ArenaTest;

const std::filesystem::path AssetsDir(MR_ASSETS_DIR);

// An id without a changer gives false as well, because dynamic_cast turns a null pointer into
// null. A type derived from T would also count.
template <typename T> bool Gives(const PickupTemplates& pickups, std::string_view id) {
    return dynamic_cast<T*>(pickups.FindChanger(id)) != nullptr;
}

TEST_F(ArenaTest, ShippedPickupsGiveTheirChangers) {
    const PickupTemplates pickups = PickupTemplates::Load(AssetsDir / "pickups.json", A.T.World, &A.Balancer);
    EXPECT_TRUE(Gives<Abilities::Experience>(pickups, "exp_sphere"));
    EXPECT_TRUE(Gives<Abilities::Healing>(pickups, "heal"));
    EXPECT_TRUE(Gives<Abilities::SpeedBoost>(pickups, "speed"));
    EXPECT_TRUE(Gives<Abilities::DamageBoost>(pickups, "damage"));
    EXPECT_TRUE(Gives<Abilities::FixedDamageShield>(pickups, "shield"));
    EXPECT_TRUE(Gives<Abilities::Bomb>(pickups, "bomb"));
    ASSERT_NE(pickups.FindPickup("generic"), nullptr);
    EXPECT_EQ(pickups.FindChanger("generic"), nullptr) << "the spawner sets it";
    // The same object is expected, not an equal one: the template keeps a pointer, so the balancer
    // has to outlive it.
    EXPECT_EQ(static_cast<Abilities::Experience*>(pickups.FindChanger("exp_sphere"))->ValuesBalancer, &A.Balancer);
    const auto* trigger = pickups.Find("heal")->GetComponent<Physics::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->_isTrigger);
}

// Any character that walks in takes the pickup; other colliders leave it lying.
TEST_F(ArenaTest, WalkingIntoAPickupAttachesItsChangerAndTakesIt) {
    const PickupTemplates pickups = PickupTemplates::Load(AssetsDir / "pickups.json", A.T.World, &A.Balancer);
    // The Ref tests false once its object is destroyed, which is how the test later sees that the
    // pickup was taken. Only this instance goes; the template is a separate object.
    Core::Ref<Core::GameObject> pickup =
        A.T.World.Instantiate(*pickups.Find("damage"), {0, 0.5f, 3}, Core::Quaternion::Identity());
    Core::GameObject& rock = A.T.World.CreateGameObject("Rock");
    // Switched off while it is set up, so that the collider first becomes active when it is
    // already dynamic and in place on top of the pickup.
    rock.SetActive(false);
    rock.AddComponent<Physics::SphereCollider>()._dynamic = true;
    rock.GetTransform().SetPosition({0, 0.5f, 3});
    rock.SetActive(true);
    A.T.StepFrames(2);
    // The rock has now overlapped the pickup for two frames. If that had used it up, the checks on
    // the bot would prove nothing, so the test stops here.
    ASSERT_TRUE(pickup);

    Characters::Character& bot = A.SpawnBot({0, 0, 3});
    A.T.StepFrames(2);
    EXPECT_FALSE(pickup);
    // A pickup that vanished without attaching its changer would pass the check above but fail
    // this one.
    EXPECT_EQ(bot.Stats().Damage, 12 + 5);
}

TEST_F(ArenaTest, ExperienceSphereGivesTheBalancersExperience) {
    const PickupTemplates pickups = PickupTemplates::Load(AssetsDir / "pickups.json", A.T.World, &A.Balancer);
    Characters::Character& bot = A.SpawnBot({0, 0, 0});
    // The sphere appears where the bot already stands, so no movement is needed to bring them
    // together.
    A.T.World.Instantiate(*pickups.Find("exp_sphere"), {0, 0.5f, 0}, Core::Quaternion::Identity());
    A.T.StepFrames(2);
    // Equality, not just growth, means that the bot began with no experience and that the sphere
    // counted once although two frames ran.
    EXPECT_EQ(bot.GetComponent<Progression::LevelSystem>()->Exp(), A.Balancer.ExpForMapSphere());
}

// Pickup holds only the members that differ from the valid pickup built in the test body.
struct BadPickupCase {
    const char* Name;
    json Pickup;
    std::string Location;
};

class BadPickups : public TestSupport::WorldTest, public ::testing::WithParamInterface<BadPickupCase> {};

TEST_P(BadPickups, OneClearErrorAndNothingBuilt) {
    json pickup = {{"Id", "p"}, {"Radius", 0.5}, {"Look", {{"Color", "#102030"}, {"Scale", {1, 1, 1}}}}};
    // update replaces top-level members whole, which is why BadColour has to repeat Scale. A null
    // value is stored, not treated as a removal, so NoRadius reads a Radius that is present but
    // null.
    pickup.update(GetParam().Pickup);
    const JsonDocument document = JsonDocument::Parse(json{{"Pickups", {pickup}}}.dump(), "pickups.json");
    try {
        // Without a balancer, a changer that sets UseBalancer cannot be satisfied, which
        // BalancerNotAvailable relies on.
        PickupTemplates::Read(document, T.World, nullptr);
        FAIL() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Location(), GetParam().Location) << error.what();
    }
    // The refusal must come before a template is left behind, even when the fault lies deep inside
    // the changer.
    EXPECT_TRUE(T.World.RootObjects(Core::TemplateSceneId).empty());
}

// MultiplyByZero pairs Multiply with a Modificator of 0, and the error is expected at the number,
// not at the flag. BombWithoutEffect points at Fx, a member its changer lacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPickups,
    ::testing::Values(BadPickupCase{"NoRadius", {{"Radius", nullptr}}, "/Pickups/0/Radius"},
                      BadPickupCase{
                          "BadColour", {{"Look", {{"Color", "red"}, {"Scale", {1, 1, 1}}}}}, "/Pickups/0/Look/Color"},
                      BadPickupCase{"BalancerNotAvailable",
                                    {{"Changer", {{"Kind", "Experience"}, {"UseBalancer", true}}}},
                                    "/Pickups/0/Changer/UseBalancer"},
                      BadPickupCase{"BombWithoutEffect", {{"Changer", {{"Kind", "Bomb"}}}}, "/Pickups/0/Changer/Fx"},
                      BadPickupCase{"MultiplyByZero",
                                    {{"Changer", {{"Kind", "SpeedBoost"}, {"Multiply", true}, {"Modificator", 0}}}},
                                    "/Pickups/0/Changer/Modificator"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
