/*
 * Opens the hub between battles and checks what it does with the player, the saved stage and the
 * money. A test usually prepares the saved data and a kept player, opens the hub with OpenHub,
 * then moves the character into a zone with StepInto and reads the result. Scene changes asked for
 * by the hub are read from the call list of B.Services. Leaving for the menu gives up the stage
 * and the character, while going on to the battle keeps both.
 */
#include "modes/Hub.h"

#include "characters/Character.h"
#include "modes/BuyHeal.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "platform/ui/Text.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

using Core::Vector3;
using TestSupport::BattleArenaTest;

namespace {

// The player's character as a won stage hands it on: kept across loads.
Characters::Character& KeptPlayer(TestSupport::BattleArena& b, const Vector3& at) {
    // The character has to be marked as kept before OpenHub, because loading the hub scene would
    // otherwise destroy it.
    Characters::Character& player = b.A.SpawnPlayer(at);
    b.A.T.World.DontDestroyOnLoad(player.GetGameObject());
    return player;
}

// Holds fatal assertions, which end only this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE before they use HubScene.
void OpenHub(TestSupport::BattleArena& b) {
    b.A.T.Scenes.LoadScene("Hub");
    b.Frames(2);
    ASSERT_TRUE(b.HubScene.Mode) << "the hub was not built";
    ASSERT_TRUE(b.HubScene.Mode->GameIsPlaying());
}

// Puts the character in the middle of a zone and lets the physics report the contact.
void StepInto(TestSupport::BattleArena& b, Characters::Character& character, const Modes::HubZoneData& zone) {
    // Setting the position alone triggers nothing: the zone reacts to a physics contact, which
    // needs frames to be found and reported.
    character.GetTransform().SetPosition(zone.Position);
    b.Frames(3);
}

} // namespace

TEST_F(BattleArenaTest, ArrivingPlayerStandsAtTheOriginAtFullHealthWithoutAFloatingText) {
    auto& texts = B.A.T.Create("Texts").AddComponent<UI::FloatingTextSpawner>();
    B.A.T.World.DontDestroyOnLoad(texts.GetGameObject());
    Characters::Character& player = KeptPlayer(B, {6, 0, -3});
    // Asks for enough damage to leave 30 points, for example 70 out of 100, so that full health
    // later proves the hub healed the player.
    player.TryDamage(player.Healty() - 30, nullptr, true);
    // Counted after the damage and before the hub opens, so that only a text from the hub's own
    // healing could change it.
    const size_t before = texts.LiveTexts().size();

    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    EXPECT_EQ(B.HubScene.Mode->Player(), &player);
    const Vector3 at = player.GetTransform().Position();
    // Height is left out of the comparison, since only the place on the ground matters.
    EXPECT_EQ(Vector3(at.x, 0, at.z), Vector3::Zero()) << "on the ground at the origin";
    EXPECT_EQ(player.Healty(), player.Stats().Health);
    EXPECT_EQ(texts.LiveTexts().size(), before) << "the hub heals silently";
    EXPECT_FALSE(B.HubScene.BuyHill->GetGameObject().ActiveSelf());
}

TEST_F(BattleArenaTest, HubOpenedWithoutAPlayerMakesOneFromTheTemplate) {
    // Makes sure no character is left in the world, so the one found later must come from the hub.
    ASSERT_FALSE(Characters::Character::PlayerCharacter(B.A.T.World));
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    Characters::Character* player = Characters::Character::PlayerCharacter(B.A.T.World).Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(B.HubScene.Mode->Player(), player);
    EXPECT_EQ(player->Healty(), player->Stats().Health);
    // Kept across loads like the battle's own player character.
    B.A.T.Scenes.LoadScene("Menu");
    B.Frames(1);
    EXPECT_TRUE(Characters::Character::PlayerCharacter(B.A.T.World));
}

TEST_F(BattleArenaTest, HealerZoneShowsTheBuyHealButtonOnlyWhileThePlayerStandsInIt) {
    Characters::Character& player = KeptPlayer(B, {});
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    const Core::GameObject& button = B.HubScene.BuyHill->GetGameObject();
    StepInto(B, player, B.Hub.Data->Healer);
    EXPECT_TRUE(button.ActiveSelf());
    // The origin lies outside the healer zone, so moving there ends the contact and must hide the
    // button.
    player.GetTransform().SetPosition(Vector3::Zero());
    B.Frames(3);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(B.Services.Calls.empty()) << "the healer loads nothing";
}

TEST_F(BattleArenaTest, MenuZoneGivesTheBattleUpAndReturnsToTheMenu) {
    // Starts from a stage other than 0, so that the reset is visible.
    B.A.Saved.SetCurrentStage(2);
    Characters::Character& player = KeptPlayer(B, {});
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    StepInto(B, player, B.Hub.Data->Menu);
    EXPECT_EQ(B.A.Saved.CurrentStage(), 0) << "the next battle from the lobby starts at stage 1";
    // The character was kept across loads, so a scene change alone would not remove it and the hub
    // has to do so itself.
    EXPECT_FALSE(Characters::Character::PlayerCharacter(B.A.T.World));
    EXPECT_EQ(B.Services.Calls, std::vector<std::string>{"LoadScene Menu"});
}

TEST_F(BattleArenaTest, LeavingFromThePauseMenuGivesTheBattleUpWithTheTimeRunning) {
    B.A.Saved.SetCurrentStage(1);
    KeptPlayer(B, {});
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    // Stands in for the pause menu, which stops time. LeaveFromPause must set the scale back to 1,
    // or the next scene would start frozen.
    B.A.T.World.GetTime().SetTimeScale(0.0f);
    B.HubScene.Mode->LeaveFromPause();
    EXPECT_EQ(B.A.T.World.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(B.A.Saved.CurrentStage(), 0);
    EXPECT_FALSE(Characters::Character::PlayerCharacter(B.A.T.World));
    EXPECT_EQ(B.Services.Calls, std::vector<std::string>{"LoadScene Menu"});
}

// The counterpart of the menu zone: the same step into a zone, but the stage and the character
// must survive for the next battle.
TEST_F(BattleArenaTest, BattleZoneLoadsTheNextStageWithTheSavedStageKept) {
    B.A.Saved.SetCurrentStage(1);
    Characters::Character& player = KeptPlayer(B, {});
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    StepInto(B, player, B.Hub.Data->Battle);
    EXPECT_EQ(B.Services.Calls, std::vector<std::string>{"LoadScene Battle"});
    EXPECT_EQ(B.A.Saved.CurrentStage(), 1);
    EXPECT_TRUE(Characters::Character::PlayerCharacter(B.A.T.World));
}

TEST_F(BattleArenaTest, BuyingAHealChargesOnlyWhenItHeals) {
    Characters::Character& player = KeptPlayer(B, {});
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    Modes::BuyHeal& healer = *B.HubScene.Healer;
    const int price = healer._price;
    ASSERT_GT(price, 0);
    // Enough for one heal with 10 left over. With a price of 50, the money goes from 60 to 10, and
    // the last purchase is refused because 10 does not cover the price.
    B.A.Saved.SetMoney(price + 10);

    EXPECT_FALSE(healer.Buy()) << "at full health";
    EXPECT_EQ(B.A.Saved.Money(), price + 10);

    player.TryDamage(20, nullptr, true);
    // The player has to stand in the healer zone first, as the button is shown only there. The
    // click then goes through the button's wiring instead of calling Buy directly.
    StepInto(B, player, B.Hub.Data->Healer);
    ASSERT_TRUE(B.HubScene.BuyHill->Click());
    EXPECT_EQ(player.Healty(), player.Stats().Health);
    EXPECT_EQ(B.A.Saved.Money(), 10);

    player.TryDamage(20, nullptr, true);
    EXPECT_FALSE(healer.Buy()) << "cannot pay";
    EXPECT_EQ(B.A.Saved.Money(), 10);
}

TEST_F(BattleArenaTest, EachZoneIsLabelledWithWhereItLeads) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(B));
    // Pairs each built zone with the data it was made from, so a label placed on the wrong zone
    // fails the comparison.
    const std::pair<const Core::Ref<Core::GameObject>*, const Modes::HubZoneData*> zones[] = {
        {&B.HubScene.HealerZone, &B.Hub.Data->Healer},
        {&B.HubScene.MenuZone, &B.Hub.Data->Menu},
        {&B.HubScene.BattleZone, &B.Hub.Data->Battle}};
    for (const auto& [zone, data] : zones) {
        ASSERT_TRUE(*zone);
        const UI::Text* label = (*zone)->GetComponentInChildren<UI::Text>();
        ASSERT_NE(label, nullptr) << data->Label;
        EXPECT_EQ(label->Content(), data->Label);
    }
}
