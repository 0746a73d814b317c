#include "levelup/PlayerLevelUp.h"

#include "characters/BodyControl.h"
#include "levelup/RewardTestSupport.h"
#include "platform/core/Log.h"
#include "progression/LevelDisplayer.h"
#include "progression/MonsterLibrary.h"
#include "support/Arena.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Progression::PlayerLevelUp;
using RewardWindow = Progression::PlayerLevelUp::RewardWindow;

namespace {

class PlayerLevelUpTest : public TestSupport::ArenaTest {
protected:
    // Branch 2's baby has two next stages, and so does its first evolution's cousin.
    RewardTests::PlayerRewards R{A, 5, 2};
};

// Rewards come one window at a time, in order: evolution at the first and third reward unless
// five levels are reached by the time it opens, perks otherwise. Positive steps add experience,
// 0 answers the open window; whatever is still pending is answered at the end.
TEST_F(PlayerLevelUpTest, HandsOutTheRewardsOfTheScheduleOneWindowAtATime) {
    struct Case {
        const char* Label;
        std::vector<int> Steps;
        const char* Windows;
        int Stage; // the monster's stage at the end
    };
    const Case cases[] = {
        {"one level at a time", {100, 0, 200, 0, 300, 0, 400, 0, 500, 0, 600, 0}, "EPEPPP", 2},
        {"three levels at once", {600}, "EPE", 2},
        {"four levels when the third reward opens still evolve", {100, 0, 900}, "EPEP", 2},
        {"five levels before the third reward opens", {100, 1400}, "EPPPP", 1},
        {"six levels at once: the first reward opened at level one", {2100}, "EPPPPP", 1},
        {"a level while the evolution window is open waits for it", {100, 200, 0}, "EP", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Characters::Character& player = R.StartBattle();
        std::string windows;
        for (int step : c.Steps)
            if (step > 0)
                R.Level()->AddExp(step);
            else
                windows += R.Answer();
        windows += R.AnswerAll();
        EXPECT_EQ(windows, c.Windows);
        EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::None);
        EXPECT_EQ(R.Handler.OpenLevel(), R.Level()->Level());
        EXPECT_EQ(R.Card().MonsterBranchStage, c.Stage);
        A.T.World.Destroy(player.GetGameObject());
    }
}

TEST_F(PlayerLevelUpTest, ALevelUpWhileAWindowIsOpenOpensNothingUntilTheRewardIsTaken) {
    R.StartBattle();
    R.Level()->AddExp(100);
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Evolution);
    R.Level()->AddExp(200);
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::Evolution);
    EXPECT_FALSE(R.PercWindow.ActiveSelf());
    EXPECT_EQ(R.Handler.CurrLevel(), 2);
    EXPECT_EQ(R.Handler.OpenLevel(), 0);
    R.Answer();
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc);
    R.Answer();
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::None);
}

TEST_F(PlayerLevelUpTest, ANewBattleStartsOnTheSelectedBabyAndALaterStageKeepsTheMonster) {
    R.StartBattle();
    EXPECT_EQ(R.Card().Id, "zipkit");
    EXPECT_EQ(R.Handler.MonsterCard(), &R.Card());
    R.Level()->AddExp(100);
    R.Answer(1);
    ASSERT_EQ(R.Card().Id, "cinderhound");

    // The next stage: the same character comes back at level 1 and stays what it became.
    A.Saved.SetSelectedMonsterBrunch(5);
    R.StartStage(*R.Player);
    EXPECT_EQ(R.Card().Id, "cinderhound");
    EXPECT_EQ(R.Handler.MonsterCard()->Id, "cinderhound");
}

TEST_F(PlayerLevelUpTest, ASelectedBranchOutsideTheLibraryKeepsTheMonsterWithAnError) {
    A.Saved.SetSelectedMonsterBrunch(42);
    Characters::Character& player = A.SpawnPlayer({0, 0, 0});
    const Progression::Monster* before = player.Control->ActiveMonsterCard();
    A.Log.Clear();
    R.StartStage(player);
    EXPECT_EQ(player.Control->ActiveMonsterCard(), before);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Error, "Selected branch 42"));
}

TEST_F(PlayerLevelUpTest, AnEvolutionUnlocksTheNewStageInTheBestiary) {
    R.StartBattle();
    ASSERT_FALSE(A.Saved.IsMonsterUnlocked(2, 1));
    R.Level()->AddExp(100);
    R.Answer(0); // voltfox, branch 2 stage 1
    EXPECT_TRUE(A.Saved.IsMonsterUnlocked(2, 1));
    EXPECT_FALSE(A.Saved.IsMonsterUnlocked(0, 1));
}

TEST_F(PlayerLevelUpTest, AMonsterWithoutNextStagesStaysAsItIs) {
    R.StartBattle();
    const Progression::Monster& last = A.Monster("stormrunner");
    R.Player->Control->SwipeBody(last);
    R.Handler.SetLevelSystem(R.Level());
    Core::Ref<Core::GameObject> body = R.Player->Control->CurrentBody;
    R.Handler.ChooseNextMonster(0);
    EXPECT_EQ(R.Handler.MonsterCard(), &last);
    EXPECT_EQ(R.Player->Control->CurrentBody.Get(), body.Get());
    EXPECT_FALSE(A.Saved.IsMonsterUnlocked(2, 2));
}

// Each stage hands the handler the character's level system again: pending rewards of the last
// stage are dropped, the old system is no longer heard and the display follows the new one.
TEST_F(PlayerLevelUpTest, ANewLevelSystemDropsPendingRewardsAndIsTheOnlyOneHeard) {
    auto& displayer = A.T.CreateWith<Progression::LevelDisplayer>("display");
    R.Handler._displayer = &displayer;
    R.StartBattle();
    Progression::LevelSystem& old = *R.Level();
    old.AddExp(600);
    R.EvolutionWindow.SetActive(false); // the stage ended with the window up

    Characters::Character& next = A.SpawnPlayer({5, 0, 0});
    auto& fresh = *next.GetComponent<Progression::LevelSystem>();
    fresh.AddExp(100);
    R.StartStage(next);
    EXPECT_EQ(R.Handler.CurrLevel(), 1);
    EXPECT_EQ(R.Handler.OpenLevel(), 1);
    EXPECT_EQ(displayer.GetLevelSystem(), &fresh);
    EXPECT_EQ(R.Handler.MonsterCard(), next.Control->ActiveMonsterCard());

    old.AddExp(400);
    EXPECT_EQ(R.Handler.CurrLevel(), 1);
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::None);
    fresh.AddExp(200);
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc); // reward 1
}

TEST(PlayerLevelUpLifecycle, OneHandlerLivesAcrossLoadsOutsideTheMenu) {
    Core::LogCapture log;
    TestSupport::TestWorld T;
    std::vector<Core::Ref<Core::GameObject>> created;
    auto build = [&](Core::World& world) {
        created.emplace_back(&world.CreateGameObject("Player level up"));
        created.back()->AddComponent<PlayerLevelUp>();
    };
    T.Scenes.Register("Menu", build);
    T.Scenes.Register("Battle", build);
    T.Scenes.Register("Hub", build);

    T.Scenes.LoadScene("Menu");
    T.StepFrame();
    EXPECT_FALSE(created.at(0));
    EXPECT_EQ(PlayerLevelUp::Instance(T.World), nullptr);

    T.Scenes.LoadScene("Battle");
    T.StepFrame();
    PlayerLevelUp* first = PlayerLevelUp::Instance(T.World);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->GetGameObject(), created.at(1).Get());

    T.Scenes.LoadScene("Hub");
    T.StepFrame();
    EXPECT_EQ(PlayerLevelUp::Instance(T.World), first);
    EXPECT_FALSE(created.at(2)); // the hub's own copy removed itself
}

} // namespace
