/*
 * Checks what the lobby does with a finished battle: which maps open, what the end-of-battle
 * screen shows, and how its reward is paid. A test first writes the saved level, experience and
 * match statistics, then opens the menu, because the lobby reads them as it starts. Claiming saves
 * level, experience and money together at once, while the map buttons catch up only after the
 * reward animation. The remaining tests guard that order: a reward is paid once, survives leaving
 * early, and is not dropped without a question.
 */
#include "LobbyTestSupport.h"
#include "menu/Lobby.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using LobbyBattleEnd = LobbyTest::LobbyFixture;
using LobbyTest::LobbyWorld;
using Menu::Lobby;

// The tint expected on the icon of a map whose required level is not reached; an open map's icon
// is white.
const Media::Color kLocked(0.3f, 0.3f, 0.3f, 1.0f);

// Seconds are rounded before they are split into minutes, so 59.5 becomes 60 and carries over to
// "1:0", while 59.4 stays "0:59". The seconds are not padded: 125 gives "2:5".
TEST(LobbyPlayTime, WholeMinutesAndRoundedSecondsWithoutALeadingZero) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    for (const Case& c : {Case{100.0f, "1:40"}, Case{59.4f, "0:59"}, Case{125.0f, "2:5"}, Case{59.5f, "1:0"},
                          Case{0.4f, "0:0"}, Case{3600.0f, "60:0"}})
        EXPECT_EQ(Lobby::PlayTimeText(c.Seconds), c.Text) << c.Seconds;
}

// A fresh save is at level 1, and map n needs level n + 1, so only map 0 is open. Map 0 carries no
// new marker, while the two locked maps do.
TEST_F(LobbyBattleEnd, MapsOpenWithTheSavedLevelAndNeverFinishedOnesAreMarkedNew) {
    Lobby& lobby = W.Open();
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE(map);
        const Menu::BattleMapUI& ui = lobby._bMapsUI[static_cast<size_t>(map)];
        const bool open = map == 0;
        EXPECT_EQ(ui.Button->IsInteractable(), open);
        EXPECT_EQ(ui.Icon->Color(), open ? Media::Color::White() : kLocked);
        EXPECT_EQ(ui.LockMarker->ActiveSelf(), !open);
        EXPECT_EQ(ui.RequiredLevelText->GetGameObject().ActiveSelf(), !open);
        EXPECT_EQ(ui.NewMapMarker->ActiveSelf(), map > 0);
    }
    EXPECT_EQ(lobby._bMapsUI[1].RequiredLevelText->Content(), "Required level 2");
    EXPECT_EQ(lobby._bMapsUI[2].RequiredLevelText->Content(), "Required level 3");
}

TEST_F(LobbyBattleEnd, AFinishedMapIsNoLongerNewAndALockedOneCanStillBeNew) {
    W.Values().SetLevel(2);
    W.Values().SetBattleMapPassed(1, false);
    Lobby& lobby = W.Open();
    EXPECT_TRUE(lobby._bMapsUI[1].Button->IsInteractable());
    EXPECT_FALSE(lobby._bMapsUI[1].NewMapMarker->ActiveSelf());
    EXPECT_FALSE(lobby._bMapsUI[2].Button->IsInteractable());
    EXPECT_TRUE(lobby._bMapsUI[2].NewMapMarker->ActiveSelf());
    // The card's own click goes through ToBattle, which stores the map index.
    EXPECT_TRUE(lobby._bMapsUI[1].Button->Click());
    EXPECT_EQ(W.Values().CurrentBattleMap(), 1);
}

TEST_F(LobbyBattleEnd, TheScreenOpensOnlyAfterABattleWithAPlayTime) {
    struct Case {
        const char* Name;
        bool Flag;
        float PlayTime;
    };
    for (const Case& c : {Case{"no battle", false, 80.0f}, Case{"no statistics", true, 0.0f}}) {
        SCOPED_TRACE(c.Name);
        // Each case gets a world of its own, so neither the flag nor the statistics leak into the
        // next.
        LobbyWorld w;
        w.EndBattle(true, c.PlayTime);
        // EndBattle has just raised the flag, so it must be overwritten after that call and before
        // the menu opens.
        Lobby::ShowBattleEndScreen(w.T.World) = c.Flag;
        Lobby& lobby = w.Open();
        EXPECT_FALSE(lobby._endBattleView->ActiveSelf());
        EXPECT_EQ(lobby._eBClaimRewardButton->OnClick.ListenerCount(), 0);
    }
}

// Level 2 needs 200 experience, so 50 fills a quarter of the bar and the win pays the missing 150.
// That ends exactly at level 3 with 0 left over, and the next level needs 300. Money goes from the
// starting 100 to 200.
TEST_F(LobbyBattleEnd, AWonMatchRaisesTheLevelByOneAndPaysAfterTheCelebration) {
    W.Values().SetLevel(2);
    W.Values().SetExperience(50);
    W.EndBattle(true, 100.0f, 4, 7);
    Lobby& lobby = W.Open();
    ASSERT_TRUE(lobby._endBattleView->ActiveSelf());
    EXPECT_TRUE(lobby._victoryLabel->ActiveSelf());
    EXPECT_FALSE(lobby._defeatLabel->ActiveSelf());
    EXPECT_EQ(lobby._eBPlayTimeText->Content(), "1:40");
    EXPECT_EQ(lobby._eBLevelText->Content(), "5") << "in-match level 4 shows as the battle showed it";
    EXPECT_EQ(lobby._eBKillsCountText->Content(), "7");
    EXPECT_EQ(lobby._eBGlobalLevelText->Content(), "2");
    EXPECT_EQ(lobby._eBGlobalExpText->Content(), "50");
    EXPECT_FLOAT_EQ(lobby._eBGlobalExpSlider->Value(), 0.25f);
    EXPECT_EQ(lobby._eBExpRewardText->Content(), "150");
    EXPECT_EQ(lobby._eBMoneyRewardText->Content(), "100");

    ASSERT_TRUE(lobby._eBClaimRewardButton->Click());
    EXPECT_FALSE(lobby._endBattleView->ActiveSelf()) << "closed through the navigator";
    EXPECT_EQ(W.Values().Level(), 3);
    EXPECT_EQ(W.Values().Experience(), 0);
    EXPECT_EQ(lobby.LevelText->Content(), "3");
    EXPECT_EQ(lobby.ExperienceText->Content(), "0/300");
    EXPECT_EQ(lobby._dailyRewardFX->PlayCount(), 1);
    EXPECT_EQ(W.Values().Money(), 200) << "saved with the experience, in one go";
    // Map 2 needs level 3, which is already saved, yet its button stays locked until the
    // celebration has run out.
    EXPECT_FALSE(lobby._bMapsUI[2].Button->IsInteractable());

    // The extra 0.05 seconds carry the clock past the end of the clip.
    W.T.StepSeconds(LobbyWorld::RewardClipSeconds + 0.05);
    EXPECT_TRUE(lobby._bMapsUI[2].Button->IsInteractable());
}

// Level 3 needs 300 experience, so a defeat pays 30, and the money is 10 where a win pays 100.
TEST_F(LobbyBattleEnd, ALostMatchShowsTheDefeatAndATenthOfALevel) {
    W.Values().SetLevel(3);
    W.EndBattle(false, 59.4f);
    Lobby& lobby = W.Open();
    EXPECT_TRUE(lobby._defeatLabel->ActiveSelf());
    EXPECT_FALSE(lobby._victoryLabel->ActiveSelf());
    EXPECT_EQ(lobby._eBPlayTimeText->Content(), "0:59");
    EXPECT_EQ(lobby._eBExpRewardText->Content(), "30");
    EXPECT_EQ(lobby._eBMoneyRewardText->Content(), "10");
}

TEST_F(LobbyBattleEnd, TheScreenTellsThePlaceAndTheKiller) {
    // Place and killer have setters of their own, apart from the match statistics that EndBattle
    // stores.
    W.Values().SetLastBattlePlace({4, 20});
    W.Values().SetLastBattleKiller("Player 6683");
    W.EndBattle(false, 59.4f);
    Lobby& lobby = W.Open();
    EXPECT_EQ(lobby._eBPlaceText->Content(), "#4 of 20");
    EXPECT_EQ(lobby._eBKillerText->Content(), "Player 6683");
}

TEST_F(LobbyBattleEnd, LeavingWithTheRewardUnclaimedAsksFirst) {
    struct Case {
        const char* Answer;
        int Money;
    };
    for (const Case c : {Case{"claim", 200}, Case{"leave", 100}}) {
        SCOPED_TRACE(c.Answer);
        LobbyWorld w;
        w.EndBattle(true, 80.0f);
        Lobby& lobby = w.Open();
        UI::ScreenNavigator& navigator = *lobby.GetComponent<UI::ScreenNavigator>();
        lobby.LeaveEndBattleScreen();
        ASSERT_EQ(navigator.Current(), lobby._eBLeaveConfirm.Get()) << "the question comes first";
        // Both answers close both screens; they differ only in the money, 100 + 100 after claiming
        // and an unchanged 100 after leaving.
        std::string(c.Answer) == "claim" ? lobby.ClaimBeforeLeaving() : lobby.LeaveWithoutReward();
        // Longer than the one-second reward clip, so a celebration started by the claim is over.
        w.T.StepSeconds(1.5);
        EXPECT_FALSE(lobby._endBattleView->ActiveSelf());
        EXPECT_FALSE(lobby._eBLeaveConfirm->ActiveSelf());
        EXPECT_EQ(w.Values().Money(), c.Money);
    }
    // Once claimed, the way back asks nothing.
    W.EndBattle(true, 80.0f);
    Lobby& lobby = W.Open();
    lobby._eBClaimRewardButton->Click();
    lobby.LeaveEndBattleScreen();
    EXPECT_FALSE(lobby._eBLeaveConfirm->ActiveSelf());
}

TEST_F(LobbyBattleEnd, OneBattlePaysOnceEvenWhenTheMenuIsReloaded) {
    W.EndBattle(true, 80.0f);
    Lobby& lobby = W.Open();
    lobby._eBClaimRewardButton->Click();
    // The second click must add nothing. From level 1, a second payment would show as 300 money or
    // as level 3.
    lobby._eBClaimRewardButton->Click();
    W.T.StepSeconds(1.5);
    EXPECT_EQ(W.Values().Money(), 200);
    EXPECT_EQ(W.Values().Level(), 2);

    lobby.ReloadScene();
    W.FinishLoad();
    EXPECT_FALSE(W.Lobby()._endBattleView->ActiveSelf());
    EXPECT_EQ(W.Values().Money(), 200);
}

TEST_F(LobbyBattleEnd, TheRewardMoneyIsKeptWhenTheMenuIsLeftDuringTheCelebration) {
    W.EndBattle(true, 80.0f);
    Lobby& lobby = W.Open();
    lobby._eBClaimRewardButton->Click();
    // Leaves before any frame of the celebration has run, so the money can only have been saved by
    // the claim itself.
    lobby.ToBattle(0);
    W.FinishLoad();
    ASSERT_EQ(W.T.Scenes.ActiveSceneName(), "Battle");
    EXPECT_EQ(W.Values().Money(), 200);
    EXPECT_EQ(W.Values().Level(), 2);
}

} // namespace
