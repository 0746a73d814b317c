/*
 * Checks that the match stands still while a reward window is open and runs again once a card is
 * chosen or the battle is left. Experience given to the player opens the window, which sets the
 * world's time scale to 0; the tests then watch the zone, the health and the time scale while
 * stepping the arena. The shared battle links its perks, console and level-up template before the
 * match starts. A final test reaches the same player through console commands.
 */
#include "modes/RewardWindowPause.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "content/BattleSceneLoader.h"
#include "content/PerkTemplates.h"
#include "levelup/MonsterChoose.h"
#include "levelup/PlayerLevelUp.h"
#include "levelup/RewardWindows.h"
#include "platform/core/World.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/ui/BodyPortrait.h"
#include "platform/ui/Text.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"
#include "support/BattleArena.h"

#include <filesystem>
#include <gtest/gtest.h>

using RewardWindow = Progression::PlayerLevelUp::RewardWindow;
using TestSupport::BattleArena;

namespace {

// A battle whose player has the game's card windows and console commands, past its countdown.
struct RewardBattle {
    // Declared first because the perks and the console are both built from its world, and members
    // are initialised in order of declaration.
    BattleArena B;
    Content::PerkTemplates Perks =
        Content::PerkTemplates::Load(std::filesystem::path(MR_ASSETS_DIR) / "perks.json", B.A.T.World);
    SDK::DebugConsole Console{B.A.T.World};

    // Completes the battle's content before Start is called, so the match is started with the
    // level-up template and the console's data already set.
    RewardBattle() {
        Content::LinkConsole(B.Content, B.Pickups, Perks);
        B.Content.PlayerLevelUpTemplate =
            &Progression::BuildPlayerLevelUpTemplate(B.A.T.World, &B.A.Balancer, &B.A.Library);
    }
    // A fatal assertion leaves only the function it is in, so each step is wrapped here and
    // callers wrap Start again. Otherwise a test would carry on with a battle that had not
    // started.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(B.StartMatch());
        ASSERT_NO_FATAL_FAILURE(B.FinishCountdown());
    }
    // Dereferences the instance without a check, so it is called after Start.
    Progression::PlayerLevelUp& Handler() { return *Progression::PlayerLevelUp::Instance(B.A.T.World); }
    float TimeScale() const { return B.A.T.World.GetTime().TimeScale(); }
    Progression::MonsterChoose& Evolution() {
        return *Handler()._monsterChange->GetComponent<Progression::MonsterChoose>();
    }
};

} // namespace

TEST(RewardWindowPause, TheMatchStandsStillWhileAWindowIsOpenAndRunsOnAtTheChoice) {
    RewardBattle R;
    ASSERT_NO_FATAL_FAILURE(R.Start());
    Characters::Character& player = R.B.Player();
    // Kept from before the evolution, because its NextEvo list says which card the window must
    // offer and which one must be active afterwards.
    const Progression::Monster* baby = player.Control->ActiveMonsterCard();
    ASSERT_NE(baby, nullptr);
    ASSERT_FALSE(baby->NextEvo.empty());

    // 100 experience is enough for the first level, and the window opens within this call. No
    // frame is stepped before the checks that follow.
    player.GetComponent<Progression::LevelSystem>()->AddExp(100);
    ASSERT_EQ(R.Handler().OpenWindow(), RewardWindow::Evolution);
    EXPECT_EQ(R.TimeScale(), 0.0f) << "paused the moment the window opened";
    EXPECT_TRUE(R.B.Scene.RewardPause->IsHolding());
    // Both values are read after the pause began and compared again after three seconds of
    // stepping, so a change in either would mean the battle had gone on.
    const float radius = R.B.Mode().Info().CurrentZoneRadius;
    const int health = player.Healty();
    R.B.Seconds(3);
    EXPECT_EQ(R.B.Mode().Info().CurrentZoneRadius, radius) << "the zone waits";
    EXPECT_EQ(player.Healty(), health);

    // The pause menu's Resume lets the time go; the window still open takes it back.
    R.B.Mode().SetPause(false);
    // The pause is taken back during a frame, so one has to pass before the time scale is read.
    R.B.Frames(1);
    EXPECT_EQ(R.TimeScale(), 0.0f);

    // The card shows the next stage, and choosing it evolves the player and lets the time run
    // at once, before the next frame.
    Progression::MonsterChoose& window = R.Evolution();
    const Progression::Monster& next = *baby->NextEvo[0];
    EXPECT_EQ(window._monsterName[0]->Content(), next.DisplayName());
    ASSERT_NE(window._monsterPortraits[0]->Look(), nullptr);
    EXPECT_NE(window._monsterStats[0]->Content().find(std::to_string(next.stats.Health)), std::string::npos);
    // The second card is shown only when there is a second stage to choose.
    EXPECT_EQ(window._cards[1]->ActiveSelf(), baby->NextEvo.size() > 1);
    // The time scale is read straight after this call with no frame between, which requires the
    // choice itself to release the pause.
    window.Choose(0);
    EXPECT_EQ(R.TimeScale(), 1.0f);
    EXPECT_FALSE(R.B.Scene.RewardPause->IsHolding());
    EXPECT_EQ(player.Control->ActiveMonsterCard(), &next);
    EXPECT_EQ(R.Handler().OpenWindow(), RewardWindow::None);
    // The zone shrinks within a second of running time. This also gives the earlier equality its
    // meaning, since a zone that stood still anyway would have passed that check.
    R.B.Seconds(1);
    EXPECT_LT(R.B.Mode().Info().CurrentZoneRadius, radius);
}

// No card is chosen here, so leaving the battle has to release the pause that the open window
// holds. Otherwise the time scale would stay at 0 after the exit.
TEST(RewardWindowPause, LeavingTheBattleWithAWindowOpenLetsTheTimeRun) {
    RewardBattle R;
    ASSERT_NO_FATAL_FAILURE(R.Start());
    R.B.Player().GetComponent<Progression::LevelSystem>()->AddExp(100);
    ASSERT_EQ(R.TimeScale(), 0.0f);
    R.B.Mode().ExitBattle();
    R.B.Frames(2);
    EXPECT_EQ(R.TimeScale(), 1.0f);
}

// The console's commands of the battle aim at this stage's player.
TEST(BattleConsole, TheCommandsReachThePlayer) {
    RewardBattle R;
    ASSERT_NO_FATAL_FAILURE(R.Start());
    Characters::Character& player = R.B.Player();
    const std::string help = R.Console.Help();
    for (const char* command : {"add.exp", "add.buff", "add.health.perc", "add.speed.perc", "add.damage.perc"})
        EXPECT_NE(help.find(command), std::string::npos) << command;
    EXPECT_NE(help.find("Add exp to target"), std::string::npos);

    // Read before the command, since the check is on the difference: a maximum of 100 would have
    // to become 120.
    const int maximum = player.Stats().Health;
    EXPECT_TRUE(R.Console.Execute("add.health.perc 20").Ok);
    EXPECT_EQ(player.Stats().Health, maximum + 20);
    const std::size_t changers = player.ChangersList.size();
    EXPECT_TRUE(R.Console.Execute("add.buff 0").Ok);
    EXPECT_EQ(player.ChangersList.size(), changers + 1);
    // Leads to the same state as calling AddExp(100) directly: level 1 with the evolution window
    // open.
    EXPECT_TRUE(R.Console.Execute("add.exp 100").Ok);
    EXPECT_EQ(player.GetComponent<Progression::LevelSystem>()->Level(), 1);
    EXPECT_EQ(R.Handler().OpenWindow(), RewardWindow::Evolution);
}
