/*
 * Checks which monsters the lobby lets the player browse and how the shown one is presented. Saved
 * unlocks decide the visible branches: the unlocked babies plus one locked baby on offer. CBranch
 * and CStage then pick the model, the stats, the icons and the stage toggles. Meshes and bestiary
 * entries share one flat index, branch + 8 * stage, which gives 24 entries for eight branches of
 * three stages. Unlocks are saved before the lobby opens, because it builds its view from them at
 * start.
 */
#include "LobbyTestSupport.h"
#include "menu/Lobby.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using LobbyMonsterView = LobbyTest::LobbyFixture;
using LobbyTest::LobbyWorld;
using Menu::Lobby;

TEST_F(LobbyMonsterView, WithEveryBabyUnlockedNoneIsOfferedAndTheArrowsCycleThroughAllEight) {
    W.E.UnlockBabies(8);
    W.Values().SetSelectedMonsterBrunch(6);
    Lobby& lobby = W.Open();
    EXPECT_EQ(W.ShownBranches(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(W.LockedToggles().empty());
    EXPECT_EQ(lobby.CBranch, 6);
    EXPECT_TRUE(W.MeshShown(6));
    EXPECT_FALSE(LobbyWorld::Shown(lobby.Egg));
    EXPECT_TRUE(lobby.BattleButton->IsInteractable());

    std::vector<int> visited;
    // Nine presses from branch 6 go past the end and once around the whole ring, so both the wrap
    // from 7 to 0 and a full cycle are covered.
    for (int press = 0; press < 9; ++press) {
        lobby.NextBabyMonsterButton->Click();
        visited.push_back(lobby.CBranch);
    }
    EXPECT_EQ(visited, (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(W.Values().SelectedMonsterBrunch(), 7);
    // Two steps back from 7 end at 5, and exactly one of the 24 meshes may be visible there.
    lobby.PreviousBabyMonsterButton->Click();
    lobby.PreviousBabyMonsterButton->Click();
    EXPECT_EQ(lobby.CBranch, 5);
    for (int mesh = 0; mesh < 24; ++mesh)
        EXPECT_EQ(W.MeshShown(mesh), mesh == 5) << mesh;
    EXPECT_TRUE(lobby.BotomBranchesToggles[5]->IsOn());
    EXPECT_FALSE(lobby.BotomBranchesToggles[6]->IsOn());
}

TEST_F(LobbyMonsterView, TheArrowsVisitOnlyUnlockedBranchesAndTheOfferedBaby) {
    W.Values().SetMonsterUnlocked(1, 0, true);
    W.Values().SetMonsterUnlocked(4, 0, true);
    W.Values().SetSelectedMonsterBrunch(4);
    Lobby& lobby = W.Open();
    const std::vector<int> shown = W.ShownBranches();
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(W.LockedToggles().size(), 1u);
    // The offer depends on the player's identifier, so the test reads it instead of assuming a
    // branch.
    const int offered = W.LockedToggles().front();

    std::vector<int> visited;
    for (int press = 0; press < 3; ++press) {
        lobby.SwitchToNextMonster();
        visited.push_back(lobby.CBranch);
    }
    std::vector<int> expected;
    // Builds the expected visits from the position of branch 4 in the visible list. If the offer
    // were 6, the list would be 1, 4, 6 and three presses would visit 6, 1, 4.
    const auto at = std::find(shown.begin(), shown.end(), 4) - shown.begin();
    for (int step = 1; step <= 3; ++step)
        expected.push_back(shown[static_cast<size_t>((at + step) % 3)]);
    EXPECT_EQ(visited, expected);

    // A locked baby shows its egg in place of the model and cannot go to battle.
    lobby.ChangeMonster(offered);
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Egg));
    EXPECT_FALSE(W.MeshShown(offered));
    EXPECT_FALSE(lobby.BattleButton->IsInteractable());
    EXPECT_EQ(W.Values().SelectedMonsterBrunch(), 4) << "flipping to a locked baby does not select it";
}

TEST_F(LobbyMonsterView, ASavedBranchThatCannotBeShownGivesWayToTheFirstUnlockedOne) {
    // One locked branch, one index past the end and one negative index. The fallback is the lowest
    // unlocked branch, 2 rather than 5, and it also replaces the bad saved value.
    for (int saved : {3, 11, -2}) {
        SCOPED_TRACE(saved);
        LobbyWorld w;
        w.Values().SetMonsterUnlocked(2, 0, true);
        w.Values().SetMonsterUnlocked(5, 0, true);
        w.Values().SetSelectedMonsterBrunch(saved); // 3 is locked, the others are no branch
        Lobby& lobby = w.Open();
        EXPECT_EQ(lobby.CBranch, 2);
        EXPECT_TRUE(w.MeshShown(2));
        EXPECT_FALSE(LobbyWorld::Shown(lobby.Egg));
        EXPECT_TRUE(lobby.BattleButton->IsInteractable());
        EXPECT_EQ(w.Values().SelectedMonsterBrunch(), 2);
    }
}

TEST_F(LobbyMonsterView, LockedStagesCannotBeChosenAndTheLineShowsTheUnlockedShare) {
    struct Case {
        int UnlockedStages;
        float Fill;
    };
    // The line fills by a third for each unlocked stage, so two stages give 2/3. The lobby opens
    // on stage 0 however many are unlocked.
    for (const Case& c : {Case{1, 1.0f / 3.0f}, Case{2, 2.0f / 3.0f}, Case{3, 1.0f}}) {
        SCOPED_TRACE(c.UnlockedStages);
        LobbyWorld w;
        for (int stage = 0; stage < c.UnlockedStages; ++stage)
            w.Values().SetMonsterUnlocked(0, stage, true);
        Lobby& lobby = w.Open();
        EXPECT_FLOAT_EQ(lobby.StagesLine->FillAmount(), c.Fill);
        EXPECT_EQ(lobby.Stages->Alpha(), 1.0f);
        for (int stage = 0; stage < 3; ++stage) {
            const UI::Toggle& toggle = *lobby.StagesLock[static_cast<size_t>(stage)];
            const bool unlocked = stage < c.UnlockedStages;
            EXPECT_EQ(toggle.IsInteractable(), unlocked) << stage;
            EXPECT_EQ(LobbyWorld::LockIconShown(toggle, 2), !unlocked) << stage;
            EXPECT_EQ(toggle.IsOn(), stage == 0) << stage;
        }
        EXPECT_FALSE(lobby.StagesLock[2]->Group()->AllowSwitchOff());
        // Click reports whether the toggle accepted the press, so the third stage answers true
        // only when three stages are unlocked.
        EXPECT_EQ(lobby.StagesLock[2]->GetComponent<UI::Toggle>()->Click(), c.UnlockedStages == 3);
    }
}

TEST_F(LobbyMonsterView, ALockedBabyHasNoStagesToChooseAndShowsEmptyStats) {
    // Without an unlocked stage the stage and stats panels are dimmed to half and take no input,
    // and the stats fall back to zero and to the placeholder icons.
    Lobby& lobby = W.Open(); // a new player: the offered baby is locked
    EXPECT_EQ(lobby.StagesLine->FillAmount(), 0.0f);
    EXPECT_EQ(lobby.Stages->Alpha(), 0.5f);
    EXPECT_FALSE(lobby.Stages->BlocksRaycasts());
    EXPECT_FALSE(lobby.StagesLock[0]->IsInteractable());
    EXPECT_FALSE(lobby.StagesLock[0]->IsOn());
    EXPECT_EQ(lobby.HealthText->Content(), "0");
    EXPECT_EQ(lobby.AttackText->Content(), "0");
    EXPECT_EQ(lobby.AbilityImage->Sprite(), "no ability");
    EXPECT_EQ(lobby.PercImage->Sprite(), "no perc");
    EXPECT_EQ(lobby.StatsUI->Alpha(), 0.5f);
    EXPECT_FALSE(lobby.StatsUI->Interactable());
}

TEST_F(LobbyMonsterView, AStageToggleShowsThatStagesModelAndStats) {
    for (int stage = 0; stage < 3; ++stage)
        W.Values().SetMonsterUnlocked(3, stage, true);
    W.Values().SetSelectedMonsterBrunch(3);
    Lobby& lobby = W.Open();
    // A baby's health is 100 + 10 * branch, so branch 3 has 130. A further stage adds 100 health
    // and 5 attack, as the steps below show.
    EXPECT_EQ(lobby.HealthText->Content(), "130");
    EXPECT_EQ(lobby.AbilityImage->Sprite(), "no ability") << "a baby has no ability";

    struct Step {
        int Stage;
        const char* Health;
        const char* Attack;
        std::string Ability;
        std::string Perc;
    };
    // The ability appears from stage 1 and the perc at stage 2. The last step returns to the baby,
    // so icons left over from a higher stage would be noticed.
    const Step steps[] = {
        {1, "230", "18", LobbyTest::Icon("ability", 3, 1), "no perc"},
        {2, "330", "23", LobbyTest::Icon("ability", 3, 2), LobbyTest::Icon("perc", 3, 2)},
        {0, "130", "13", "no ability", "no perc"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Stage);
        EXPECT_TRUE(lobby.StagesLock[static_cast<size_t>(s.Stage)]->Click());
        EXPECT_EQ(lobby.CStage, s.Stage);
        // For branch 3 the three stages are meshes 3, 11 and 19, and only the chosen one may be
        // visible.
        for (int stage = 0; stage < 3; ++stage)
            EXPECT_EQ(W.MeshShown(3 + 8 * stage), stage == s.Stage) << stage;
        EXPECT_EQ(lobby.HealthText->Content(), s.Health);
        EXPECT_EQ(lobby.AttackText->Content(), s.Attack);
        EXPECT_EQ(lobby.AbilityImage->Sprite(), s.Ability);
        EXPECT_EQ(lobby.PercImage->Sprite(), s.Perc);
        EXPECT_EQ(lobby.StatsUI->Alpha(), 1.0f);
    }
}

TEST_F(LobbyMonsterView, TheBestiaryCountsAndMarksTheUnlockedStages) {
    W.Values().SetMonsterUnlocked(2, 0, true);
    W.Values().SetMonsterUnlocked(2, 1, true);
    W.Values().SetMonsterUnlocked(7, 0, true);
    Lobby& lobby = W.Open();
    EXPECT_EQ(lobby._unlockedStageCountText->Content(), "3 <#64b0ef>/ 24");
    for (int index = 0; index < 24; ++index) {
        const Menu::BestiaryMonsterUI& entry = lobby._bestiaryIcons[static_cast<size_t>(index)];
        // Index 2 is the baby of branch 2, index 10 its second stage (2 + 8 * 1), and index 7 the
        // baby of branch 7.
        const bool unlocked = index == 2 || index == 10 || index == 7;
        EXPECT_EQ(entry.MonsterIcon->Color(), unlocked ? Media::Color::White() : Media::Color::Black()) << index;
        EXPECT_EQ(entry.LockImage->GetGameObject().ActiveSelf(), !unlocked) << index;
    }
}

TEST_F(LobbyMonsterView, TheTurntableTurnsTheShownModelAndAChangeTurnsItBack) {
    W.E.UnlockBabies(2);
    Lobby& lobby = W.Open();
    ASSERT_EQ(lobby.CBranch, 0);
    // The model rests at a yaw of 180 degrees. Moving 100 units to the right of the press point
    // turns it to 179, and ending 100 units to the left gives 181; the 10 units of vertical
    // movement have no effect.
    lobby.OnMouseDownOnMeshRotatorCatcher({400, 300, 0});
    lobby.OnMousePressedOnMeshRotatorCatcher({500, 310, 0});
    EXPECT_NEAR(W.MeshYaw(0), 179.0f, 1e-3f);
    lobby.OnMousePressedOnMeshRotatorCatcher({300, 310, 0});
    EXPECT_NEAR(W.MeshYaw(0), 181.0f, 1e-3f);
    lobby.OnMouseUpOnMeshRotatorCatcher();
    EXPECT_NEAR(W.MeshYaw(0), 181.0f, 1e-3f) << "letting go keeps the turn";

    lobby.OnMouseDownOnMeshRotatorCatcher({0, 0, 0});
    lobby.OnMousePressedOnMeshRotatorCatcher({-1000, 0, 0});
    // The switch comes in the middle of a drag, with no mouse-up before it. The model left behind
    // must still return to 180, so that it faces the right way when shown again.
    lobby.SwitchToNextMonster();
    EXPECT_NEAR(W.MeshYaw(0), 180.0f, 1e-3f);
}

} // namespace
