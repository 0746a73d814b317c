/*
 * Checks the daily reward from the row of day slots to the payout. The saved claim line counts the
 * gifts already claimed and decides which days are shown and what the next one pays; the saved
 * claim time decides whether a gift is ready. Claiming closes the screen and starts a celebration,
 * and the money and the new claim line are stored after it. The tests therefore step time between
 * the claim and the checks.
 */
#include "LobbyTestSupport.h"
#include "menu/Lobby.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using LobbyDailyReward = LobbyTest::LobbyFixture;
using LobbyTest::LobbyWorld;
using Menu::Lobby;

TEST_F(LobbyDailyReward, TheRowShowsTheDaysAroundTheNextClaim) {
    struct Case {
        int ClaimLine;
        int FirstDay;
        int Focus;
    };
    // The row moves in blocks of seven days. A claim line of 9 gives 9 % 7 = 2 as the focused slot
    // and 9 - 2 + 1 = 8 as the first day, so day 10 is next. At 7 the row has just moved on and
    // the focus is back at slot 0.
    for (const Case& c : {Case{0, 1, 0}, Case{9, 8, 2}, Case{7, 8, 0}, Case{13, 8, 6}}) {
        SCOPED_TRACE(c.ClaimLine);
        LobbyWorld w;
        w.Values().SetDailyRewardClaimLine(c.ClaimLine);
        Lobby& lobby = w.Open();
        for (int i = 0; i < LobbyWorld::DaySlots; ++i) {
            const size_t slot = static_cast<size_t>(i);
            const int day = c.FirstDay + i;
            EXPECT_EQ(lobby._dayTexts[slot]->Content(), "Day " + std::to_string(day)) << i;
            EXPECT_EQ(lobby._rewardAmountTexts[slot]->Content(), std::to_string(250 * day)) << i;
            EXPECT_EQ(lobby._clearedMarks[slot]->ActiveSelf(), i < c.Focus) << i;
        }
        Core::GameObject& focus = lobby._focusRect->GetGameObject();
        // The focus frame moves under the slot of the next claim and must take over its size and
        // offset as well. The expected width differs by slot, 148 for slot 2, so a size left from
        // another slot is noticed.
        EXPECT_EQ(focus.Parent(), lobby._dayTexts[static_cast<size_t>(c.Focus)]->GetGameObject().Parent());
        EXPECT_TRUE(focus.ActiveSelf());
        EXPECT_EQ(lobby._focusRect->Size(), Core::Vector2(146.0f + static_cast<float>(c.Focus), 145.0f));
        EXPECT_EQ(focus.GetTransform().LocalPosition(), Core::Vector3(0.0f, 3.12f, 0.0f));
        EXPECT_EQ(w.Values().DailyRewardClaimLine(), c.ClaimLine) << "showing stores nothing";
    }
}

TEST_F(LobbyDailyReward, AReadyGiftOpensItsScreenByItselfAndAClaimedOneDoesNot) {
    W.Open();
    EXPECT_TRUE(W.DailyScreen().ActiveSelf());

    LobbyWorld claimedToday;
    // A claim time of now means the waiting time has only just begun, so the gift is not ready.
    claimedToday.Values().SetDailyRewardClaimTime(claimedToday.T.World.Clock().Now());
    claimedToday.Open();
    EXPECT_FALSE(claimedToday.DailyScreen().ActiveSelf());
    EXPECT_FALSE(claimedToday.GiftButton().IsInteractable());
}

TEST_F(LobbyDailyReward, ClaimingPaysTheDaysAmountAfterTheCelebration) {
    // Three gifts are claimed, so the next is day 4 and pays 4 * 250 = 1000 on top of the starting
    // 100.
    W.Values().SetDailyRewardClaimLine(3);
    Lobby& lobby = W.Open();
    ASSERT_TRUE(W.DailyScreen().ActiveSelf());

    ASSERT_TRUE(W.ClaimGiftButton().Click());
    EXPECT_FALSE(W.DailyScreen().ActiveSelf()) << "closed through the navigator";
    EXPECT_FALSE(lobby._focusRect->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lobby._giftButtonManager->IsReady());
    EXPECT_FALSE(W.GiftButton().IsInteractable());

    W.T.StepSeconds(0.6);
    EXPECT_EQ(lobby._dailyRewardFX->PlayCount(), 1);
    EXPECT_EQ(W.Values().Money(), 100) << "paid after the celebration";
    W.T.StepSeconds(LobbyWorld::RewardClipSeconds);
    EXPECT_EQ(W.Values().Money(), 1100);
    EXPECT_EQ(lobby.MoneyText->Content(), "1100");
    EXPECT_EQ(W.Values().DailyRewardClaimLine(), 4);
    EXPECT_NEAR(W.T.World.Clock().Now() - W.Values().DailyRewardClaimTime(), 0.0, 0.1);
}

TEST_F(LobbyDailyReward, TheGiftPaysOnceEvenIfTheClaimComesAgain) {
    Lobby& lobby = W.Open();
    lobby.ClaimDailyGift();
    // The second claim arrives during the celebration and the third after the payout. Both must be
    // ignored, leaving 100 + 250 = 350 and a claim line of 1.
    lobby.ClaimDailyGift();
    W.T.StepSeconds(2.0);
    lobby.ClaimDailyGift();
    W.T.StepSeconds(2.0);
    EXPECT_EQ(W.Values().Money(), 350);
    EXPECT_EQ(W.Values().DailyRewardClaimLine(), 1);
}

TEST_F(LobbyDailyReward, AClaimCutShortByLeavingTheMenuIsStillThereNextTime) {
    Lobby& lobby = W.Open();
    lobby.ClaimDailyGift();
    // Leaving before the payout must store neither the money nor the claim; otherwise the player
    // would lose the gift.
    lobby.ToBattle(0);
    W.T.StepSeconds(2.0);
    EXPECT_EQ(W.Values().Money(), 100);

    W.T.Scenes.LoadScene("Menu");
    W.T.StepFrames(2);
    EXPECT_TRUE(W.Lobby()._giftButtonManager->IsReady());
    EXPECT_TRUE(W.DailyScreen().ActiveSelf());
}

} // namespace
