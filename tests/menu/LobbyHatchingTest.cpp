/*
 * Follows the purchase of a baby monster from the unlock button through the cracking egg to the
 * revealed model and the next offer. Money and the unlock are saved at the click, while the egg,
 * the mesh and the next offer change about a second later, so the tests step time and check in
 * between. The lock overlay fades on its own schedule, and several tests interrupt that fade or
 * the hatching. They make sure that no leftover animation changes the lock or the view afterwards.
 */
#include "LobbyTestSupport.h"
#include "menu/Lobby.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using LobbyHatching = LobbyTest::LobbyFixture;
using LobbyTest::LobbyWorld;
using Menu::Lobby;

// The branch whose toggle shows a lock: the baby on offer.
int Offered(const LobbyWorld& w) {
    // Gives -1 both when no toggle is locked and when more than one is, so a second offer by
    // mistake also fails the callers' checks.
    const std::vector<int> locked = w.LockedToggles();
    return locked.size() == 1 ? locked.front() : -1;
}

TEST_F(LobbyHatching, TheFirstBabyHatchesAndTheNextOneIsOfferedAtTheNextPrice) {
    // The price is 100 times one more than the number of unlocked babies. The first costs 100 and
    // leaves 50, and the next one is offered at 200.
    W.Values().SetMoney(150);
    Lobby& lobby = W.Open();
    const int baby = lobby.CBranch;

    ASSERT_TRUE(W.UnlockButton().Click());
    EXPECT_EQ(W.Values().Money(), 50);
    EXPECT_TRUE(W.Values().IsMonsterUnlocked(baby, 0));
    EXPECT_TRUE(lobby.Egg->IsTriggerSet("Spawn"));
    EXPECT_FALSE(lobby.Lock->BlocksRaycasts()) << "the lock lets go at once";

    // The swap from egg to model falls between 0.7 and 1.0 seconds after the click, so both sides
    // of it are checked.
    W.T.StepSeconds(0.7);
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Egg)) << "still cracking";
    EXPECT_FALSE(W.MeshShown(baby));

    W.T.StepSeconds(0.3);
    EXPECT_EQ(lobby.Shine->PlayCount(), 1);
    EXPECT_TRUE(LobbyWorld::Shown(lobby.FXStar));
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Egg));
    EXPECT_TRUE(W.MeshShown(baby));
    EXPECT_TRUE(lobby.BattleButton->IsInteractable());
    EXPECT_TRUE(LobbyWorld::Shown(lobby.NextBabyMonsterButton));
    EXPECT_TRUE(LobbyWorld::Shown(lobby.PreviousBabyMonsterButton));
    EXPECT_EQ(lobby.StatsUI->Alpha(), 1.0f);
    EXPECT_EQ(lobby.HealthText->Content(), std::to_string(100 + 10 * baby));
    EXPECT_TRUE(lobby.StagesLock[0]->IsOn());
    EXPECT_EQ(W.Values().SelectedMonsterBrunch(), baby);
    EXPECT_EQ(lobby._unlockedStageCountText->Content(), "1 <#64b0ef>/ 24");

    const int next = Offered(W);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, baby);
    // The hatched baby and the newly offered one; the other branches stay hidden.
    EXPECT_EQ(W.ShownBranches().size(), 2u);
    EXPECT_EQ(lobby.UnlockCostText->Content(), "200");

    W.T.StepSeconds(0.2);
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Lock)) << "faded out";
}

TEST_F(LobbyHatching, HatchingTheLastBabyLeavesNothingOnOffer) {
    // Branches 0 to 6 are unlocked, which leaves branch 7 as the sole possible offer at 8 * 100 =
    // 800. After the purchase the price text still moves on to 900 although nothing is left to
    // buy.
    W.E.UnlockBabies(7);
    W.Values().SetMoney(1000);
    Lobby& lobby = W.Open();
    EXPECT_EQ(Offered(W), 7);
    lobby.SwitchToPreviousMonster(); // from branch 0 back to the egg of branch 7
    ASSERT_EQ(lobby.CBranch, 7);
    EXPECT_EQ(lobby.UnlockCostText->Content(), "800");

    ASSERT_TRUE(W.UnlockButton().Click());
    W.T.StepSeconds(1.2);
    EXPECT_EQ(W.ShownBranches(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(W.LockedToggles().empty());
    EXPECT_EQ(lobby.UnlockCostText->Content(), "900");
    EXPECT_EQ(W.Values().Money(), 200);
}

TEST_F(LobbyHatching, TheLockFadesInOverALockedBabyAndOutOverAnUnlockedOne) {
    W.Values().SetMonsterUnlocked(0, 0, true);
    Lobby& lobby = W.Open();
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Lock)) << "hidden at start over an unlocked monster";
    const int baby = Offered(W);
    ASSERT_GT(baby, 0);

    lobby.ChangeMonster(baby);
    // A few frames stop the fade partway. The lock must not catch input until it is fully opaque,
    // and it must let go as soon as it starts to fade out.
    W.T.StepFrames(5);
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Lock));
    EXPECT_NEAR(lobby.Lock->Alpha(), 0.24f, 0.05f);
    EXPECT_FALSE(lobby.Lock->BlocksRaycasts());
    W.T.StepSeconds(0.5);
    EXPECT_EQ(lobby.Lock->Alpha(), 1.0f);
    EXPECT_TRUE(lobby.Lock->BlocksRaycasts());

    lobby.ChangeMonster(0);
    EXPECT_FALSE(lobby.Lock->BlocksRaycasts());
    W.T.StepSeconds(0.6);
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Lock));
}

TEST_F(LobbyHatching, AFadeCutShortTurnsAroundAndLeavesNothingRunning) {
    W.Values().SetMonsterUnlocked(0, 0, true);
    Lobby& lobby = W.Open();
    const int baby = Offered(W);

    lobby.ChangeMonster(baby);
    W.T.StepFrames(5);
    // Turning back during the fade-in has to stop it. If it kept running, it could bring the lock
    // back over the unlocked monster.
    lobby.ChangeMonster(0);
    W.T.StepSeconds(1.0);
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Lock));
    EXPECT_FALSE(lobby.Lock->BlocksRaycasts());

    lobby.ChangeMonster(baby);
    W.T.StepSeconds(0.6);
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Lock));
    EXPECT_EQ(lobby.Lock->Alpha(), 1.0f);
}

TEST_F(LobbyHatching, HatchingDuringTheLocksFadeInStillLeavesTheLockWorkingForTheNextEgg) {
    W.Values().SetMonsterUnlocked(0, 0, true);
    W.Values().SetMoney(1000);
    Lobby& lobby = W.Open();
    lobby.ChangeMonster(Offered(W));
    W.T.StepFrames(5);

    // The purchase goes through while the lock is still fading in. The hatching then fades it out,
    // and the check with the next egg proves that the fade can start again.
    ASSERT_TRUE(W.UnlockButton().Click());
    W.T.StepSeconds(1.5);
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Lock));

    const int next = Offered(W);
    ASSERT_GE(next, 0);
    lobby.ChangeMonster(next);
    W.T.StepSeconds(0.6);
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Lock));
    EXPECT_EQ(lobby.Lock->Alpha(), 1.0f);
    EXPECT_TRUE(lobby.Lock->BlocksRaycasts());
}

TEST_F(LobbyHatching, FlippingAwayWhileAnEggHatchesFinishesTheHatchedBranchAndKeepsTheView) {
    W.Values().SetMonsterUnlocked(0, 0, true);
    W.Values().SetMoney(1000);
    Lobby& lobby = W.Open();
    const int baby = Offered(W);
    lobby.ChangeMonster(baby);
    W.T.StepSeconds(0.6);

    ASSERT_TRUE(W.UnlockButton().Click());
    // Only branch 0 and the egg are shown, so the next one wraps around to 0 while the egg is
    // still cracking.
    lobby.SwitchToNextMonster();
    ASSERT_EQ(lobby.CBranch, 0);
    W.T.StepSeconds(1.2);

    EXPECT_EQ(lobby.CBranch, 0);
    EXPECT_TRUE(W.MeshShown(0));
    EXPECT_FALSE(W.MeshShown(baby));
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Egg));
    // The hatching ends out of view, so it must update the saved progress, the toggle and the
    // bestiary without selecting the baby or showing its mesh.
    EXPECT_EQ(W.Values().SelectedMonsterBrunch(), 0);
    EXPECT_FALSE(LobbyWorld::LockIconShown(*lobby.BotomBranchesToggles[static_cast<size_t>(baby)], 1));
    EXPECT_EQ(lobby._bestiaryIcons[static_cast<size_t>(baby)].MonsterIcon->Color(), Media::Color::White());
    EXPECT_EQ(W.ShownBranches().size(), 3u) << "branch 0, the hatched baby and the next offer";
}

} // namespace
