#include "levelup/MonsterChoose.h"

#include "characters/BodyControl.h"
#include "levelup/RewardTestSupport.h"
#include "platform/core/Log.h"
#include "support/Arena.h"

#include <gtest/gtest.h>

using RewardWindow = Progression::PlayerLevelUp::RewardWindow;

namespace {

class MonsterChooseTest : public TestSupport::ArenaTest {
protected:
    RewardTests::PlayerRewards R{A, 3, 2};

    void SetUp() override { R.StartBattle(); }
};

TEST_F(MonsterChooseTest, ShowsEachNextStageOfTheCurrentMonsterAndKeepsSlotsBeyondThem) {
    R.Level()->AddExp(100); // zipkit: voltfox or cinderhound
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Evolution);
    EXPECT_EQ(R.EvolutionIcons[0]->Sprite(), A.Monster("voltfox").sprite);
    EXPECT_EQ(R.EvolutionNames[0]->Content(), "Voltfox");
    EXPECT_EQ(R.EvolutionIcons[1]->Sprite(), A.Monster("cinderhound").sprite);
    EXPECT_EQ(R.EvolutionNames[1]->Content(), "Cinderhound");

    // The window shown anew for a monster with one next stage leaves the second slot as it was.
    R.Evolution.Close();
    R.Player->Control->SwipeBody(A.Monster("mossling"));
    R.Handler.SetLevelSystem(R.Level());
    R.EvolutionWindow.SetActive(true);
    EXPECT_EQ(R.EvolutionNames[0]->Content(), "Mossguard");
    EXPECT_EQ(R.EvolutionIcons[0]->Sprite(), A.Monster("mossguard").sprite);
    EXPECT_EQ(R.EvolutionNames[1]->Content(), "Cinderhound");
}

// The choice comes first, then the window closes, then the handler moves on: the perk window
// that follows already sees the evolved monster and the evolution window closed.
TEST_F(MonsterChooseTest, ASlotEvolvesIntoItsStageClosesTheWindowAndMovesOn) {
    R.Level()->AddExp(300); // two levels: evolution, then perk
    bool shownWhileEvolving = false;
    R.Player->Control->OnSwipeBody.AddListener(
        [&](Characters::BodyControl&) { shownWhileEvolving = R.EvolutionWindow.ActiveSelf(); });
    ASSERT_TRUE(R.EvolutionButtons[1]->Click());
    EXPECT_EQ(R.Card().Id, "cinderhound");
    EXPECT_TRUE(shownWhileEvolving);
    EXPECT_TRUE(A.Saved.IsMonsterUnlocked(0, 1));
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc);
    EXPECT_EQ(R.Handler.OpenLevel(), 1);
}

TEST_F(MonsterChooseTest, AChoiceWhileTheWindowIsHiddenChangesNothing) {
    A.Log.Clear();
    R.Evolution.Choose(0);
    EXPECT_EQ(R.Card().Id, "zipkit");
    EXPECT_EQ(R.Handler.OpenLevel(), 0);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Warning, "is not shown"));
}

} // namespace
