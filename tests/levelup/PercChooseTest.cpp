/*
 * Drives the perk window through a whole reward sequence: experience raises the level, the handler
 * opens a window, and a slot is chosen. The offers come from one rotation that bots draw from too,
 * so what the player sees depends on who took a perk earlier. Evolution rewards come in between
 * and have to be answered before a perk window can open.
 */
#include "levelup/PercChoose.h"

#include "levelup/BotLevelUp.h"
#include "levelup/RewardTestSupport.h"
#include "platform/core/Log.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using RewardWindow = Progression::PlayerLevelUp::RewardWindow;

namespace {

// Levels the player to its second reward, the first perk window.
void OpenFirstPercWindow(RewardTests::PlayerRewards& r) {
    // The first 100 experience opens an evolution window. It must be answered before the next 200
    // can bring up the perk window.
    r.Level()->AddExp(100);
    r.Answer();
    r.Level()->AddExp(200);
}

// Reads the labels on the slots, so the tests compare what the player would see.
std::vector<std::string> Offered(const RewardTests::PlayerRewards& r) {
    return {r.PercNames[0]->Content(), r.PercNames[1]->Content()};
}

// Adds nothing to the arena fixture, because each test builds its own rewards with the number of
// perks it needs.
class PercChooseTest : public TestSupport::ArenaTest {
protected:
};

TEST_F(PercChooseTest, TheFirstWindowOffersTheNextTwoPerksOfTheRotation) {
    RewardTests::PlayerRewards R{A, 5, 2};
    R.StartBattle();
    OpenFirstPercWindow(R);
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc);
    // The rotation starts at entry 1, so "perc 0" is not among the first offers.
    EXPECT_EQ(Offered(R), (std::vector<std::string>{"perc 1", "perc 2"}));
    EXPECT_EQ(R.PercIcons[0]->Sprite(), "icon 1");
    EXPECT_EQ(R.PercIcons[1]->Sprite(), "icon 2");
    // The perk behind the slot has to match the label drawn on it.
    EXPECT_EQ(R.Percs.Offered(1)->PercName, "perc 2");
}

TEST_F(PercChooseTest, ABotsPerkTakenBeforeShiftsTheOffer) {
    RewardTests::PlayerRewards R{A, 5, 2};
    R.StartBattle();
    Characters::Character& bot = A.SpawnBot({4, 0, 0});
    bot.GetGameObject().AddComponent<Progression::BotLevelUp>();
    // The bot takes its perk at once, without a window. This has to happen before the player's
    // window opens: it uses up "perc 1" and leaves 2 and 3 for the player.
    bot.GetComponent<Progression::LevelSystem>()->AddExp(100);
    OpenFirstPercWindow(R);
    EXPECT_EQ(Offered(R), (std::vector<std::string>{"perc 2", "perc 3"}));
}

TEST_F(PercChooseTest, WithASinglePerkBothSlotsOfferIt) {
    RewardTests::PlayerRewards R{A, 1, 2};
    R.StartBattle();
    OpenFirstPercWindow(R);
    // With one entry the rotation wraps round to the same perk for both slots.
    EXPECT_EQ(Offered(R), (std::vector<std::string>{"perc 0", "perc 0"}));
}

TEST_F(PercChooseTest, TheChosenSlotsPerkGoesToThePlayerAndTheWindowCloses) {
    RewardTests::PlayerRewards R{A, 5, 2};
    R.StartBattle();
    OpenFirstPercWindow(R);
    ASSERT_TRUE(R.PercButtons[1]->Click());
    EXPECT_EQ(RewardTests::GivenPercs(*R.Player), std::vector<std::string>{"perc 2"});
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::None);
    EXPECT_EQ(R.Handler.OpenLevel(), 2);

    // A slot the window does not have is refused and the reward stays pending.
    R.Level()->AddExp(300);
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Evolution);
    R.Answer();
    R.Level()->AddExp(400);
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc);
    // The slots are 0 and 1, so 2 is the first index past the end. Three rewards have been
    // answered by now; an accepted choice would raise OpenLevel from 3 to 4 and close the window.
    R.Percs.Choose(2);
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc);
    EXPECT_EQ(R.Handler.OpenLevel(), 3);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Warning, "has no slot 2"));
}

} // namespace
