/*
 * Runs console command lines against a scene with one player and checks both the reply and what
 * happened to the player. The fixture creates the command components on an inactive object, fills
 * in their templates and targets and then activates it, after which the commands can be executed
 * by name. The buff and experience commands act on targets set in the fixture, while the perk
 * commands look the player up by tag on their own. Failures are expected in the result and, where
 * a test checks it, in the log too, with the player left unchanged.
 */
#include "abilities/changers/Bomb.h"
#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/ChangerTemplate.h"
#include "abilities/changers/DOT.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/console/BuffViaConsole.h"
#include "abilities/console/ExpViaConsole.h"
#include "abilities/console/PercViaConsole.h"
#include "abilities/perks/ChangeHealth.h"
#include "abilities/perks/ChangeMaxDamage.h"
#include "abilities/perks/ChangeMoveSpeed.h"
#include "abilities/perks/Reload.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "platform/core/Log.h"
#include "platform/sdk/DebugConsole.h"
#include "progression/LevelSystem.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Characters::Character;

namespace {

// Also called with the base class PercBase, where a test wants to see no perk of whatever kind.
template <typename T> int PercsOn(const Character& character) {
    std::vector<T*> percs;
    character.GetGameObject().GetComponents(percs);
    return static_cast<int>(percs.size());
}

template <typename T> int ChangersOn(const Character& character) {
    int count = 0;
    // The list holds changers by their base type, so a cast picks out the wanted kind, including
    // types derived from it.
    for (const auto& changer : character.ChangersList)
        count += dynamic_cast<const T*>(changer.Get()) != nullptr ? 1 : 0;
    return count;
}

// A test scene with the console, the player (tagged as the scene's player) and the three
// command components, set up the way the scene data does before they become active.
class ConsoleCommandsTest : public TestSupport::ArenaTest {
protected:
    // Members are built in the order written, and that order matters: the console needs the
    // arena's world, and the three command components need the commands object they are added to.
    SDK::DebugConsole console{A.T.World};
    Character& player = Tagged(A.SpawnPlayer({0, 0, 0}));
    Core::GameObject& commands = Inactive("console commands");
    Abilities::BuffViaConsole& buffs = commands.AddComponent<Abilities::BuffViaConsole>();
    Abilities::ExpViaConsole& exp = commands.AddComponent<Abilities::ExpViaConsole>();
    Abilities::PercViaConsole& percs = commands.AddComponent<Abilities::PercViaConsole>();

    void SetUp() override {
        auto& bomb = Abilities::MakeChangerTemplate<Abilities::Bomb>(A.T.World, "Bomb");
        // One second is long enough for the bomb to go off; with a much shorter effect it would
        // leave without a blast.
        bomb._fx = &Abilities::AddHolderEffect(bomb.GetGameObject(), 1.0f, false);
        auto& dot = Abilities::MakeChangerTemplate<Abilities::DOT>(A.T.World, "DOT");
        dot.LifeTime = 3;
        dot.DamagePerTick = 1;
        // The position in this array is the id typed after add.buff: 0 is the bomb, 1 the DOT.
        buffs._buffArray = {&bomb, &dot};
        buffs._target = &player;
        // Experience goes to the player's level component, not to the character itself.
        exp._target = player.GetComponent<Progression::LevelSystem>();
        // These three templates carry no amounts, because the number comes with each command.
        percs.IncreaseHealthEffect = &Abilities::MakeChangerTemplate<Abilities::ChangeMaxHealth>(A.T.World, "Health");
        percs.IncreaseSpeedEffect = &Abilities::MakeChangerTemplate<Abilities::SpeedBoost>(A.T.World, "Speed");
        percs.IncreaseDamageEffect = &Abilities::MakeChangerTemplate<Abilities::DamageBoost>(A.T.World, "Damage");
        // Must come after the fields are filled: the description of add.buff lists the names in
        // _buffArray.
        commands.SetActive(true);
        // Drops messages logged during setup, so tests count only those of their own commands.
        A.Log.Clear();
    }

    // Hands the character back so that the reference member can be set and tagged in one
    // initialiser.
    Character& Tagged(Character& character) {
        character.GetGameObject().SetTag(Abilities::PercViaConsole::PlayerTag);
        return character;
    }
    Core::GameObject& Inactive(const std::string& name) {
        Core::GameObject& object = A.T.Create(name);
        // Switched off before any component is added, so the components do not become active with
        // empty fields.
        object.SetActive(false);
        return object;
    }
    SDK::ConsoleResult Run(const std::string& line) { return console.Execute(line); }
};

TEST_F(ConsoleCommandsTest, TheComponentsRegisterTheCommandsWithTheirDescriptions) {
    struct Expected {
        const char* Name;
        const char* Description;
        bool TakesArgument;
    };
    // Listed alphabetically, as the comparison below goes by position. The descriptions of the
    // perk commands are bare numbers, and that of add.buff has one line for each entry of the
    // array.
    const Expected expected[] = {
        {"add.aspeed.perc", "9", false},        {"add.buff", "0-Bomb\n1-DOT\n", true}, {"add.damage.perc", "8", true},
        {"add.exp", "Add exp to target", true}, {"add.health.perc", "6", true},        {"add.reload.perc", "10", false},
        {"add.speed.perc", "7", true},
    };
    const std::vector<SDK::ConsoleCommand> registered = console.Commands();
    // Checked with ASSERT because the loop indexes expected by the registered count.
    ASSERT_EQ(registered.size(), std::size(expected));
    for (std::size_t i = 0; i < registered.size(); ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(registered[i].Name, expected[i].Name);
        EXPECT_EQ(registered[i].Description, expected[i].Description);
        EXPECT_EQ(registered[i].TakesArgument, expected[i].TakesArgument);
    }
}

TEST_F(ConsoleCommandsTest, AddBuffAttachesTheChangerOfTheIdAndLogsItsTextForm) {
    const int health = player.Healty();
    ASSERT_TRUE(Run("add.buff 0").Ok);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Info, "Bomb"));
    EXPECT_EQ(ChangersOn<Abilities::Bomb>(player), 1);
    // 1.9 seconds is just short of the two-second delay and 2.1 just past it, so the five points
    // must be lost between the two checks.
    A.T.StepSeconds(1.9);
    EXPECT_EQ(player.Healty(), health);
    A.T.StepSeconds(0.2);
    EXPECT_EQ(player.Healty(), health - 5); // the bomb went off two seconds after attaching

    ASSERT_TRUE(Run("add.buff 1").Ok);
    EXPECT_EQ(ChangersOn<Abilities::DOT>(player), 1);
}

TEST_F(ConsoleCommandsTest, AddBuffWithAnIdOutsideTheListAttachesNothing) {
    // One past the end of the two entries, below zero, and the largest 32-bit int.
    for (const char* line : {"add.buff 2", "add.buff -1", "add.buff 2147483647"}) {
        SCOPED_TRACE(line);
        A.Log.Clear();
        const SDK::ConsoleResult result = Run(line);
        EXPECT_FALSE(result.Ok);
        EXPECT_NE(result.Message.find("the ids run from 0 to 1"), std::string::npos) << result.Message;
        // One bad command logs one error, which is why the log is cleared on each pass.
        EXPECT_EQ(A.Log.Messages(Core::LogLevel::Error).size(), 1u);
        EXPECT_TRUE(player.ChangersList.empty());
    }
}

TEST_F(ConsoleCommandsTest, AddExpLevelsTheTarget) {
    ASSERT_TRUE(Run("add.exp 600").Ok);
    EXPECT_EQ(player.GetComponent<Progression::LevelSystem>()->Level(), 3);
}

// Each perk command adds one more perk, so calls stack.
TEST_F(ConsoleCommandsTest, ThePerkCommandsAddAPerkToThePlayerEachTime) {
    // Taken before the first command, so the checks compare differences and do not depend on the
    // player's own stats.
    const int maxHealth = player.Stats().Health;
    const int damage = player.Stats().Damage;
    const float speed = player.Stats().Speed;
    ASSERT_TRUE(Run("add.health.perc 50").Ok);
    // The second call adds a perk of its own and does not replace the first: 50 + 50 raises both
    // the maximum and the current health by 100.
    ASSERT_TRUE(Run("add.health.perc 50").Ok);
    EXPECT_EQ(PercsOn<Abilities::ChangeHealth>(player), 2);
    EXPECT_EQ(player.Stats().Health, maxHealth + 100);
    EXPECT_EQ(player.Healty(), maxHealth + 100);

    // A negative amount is accepted and lowers the stat.
    ASSERT_TRUE(Run("add.speed.perc -1").Ok);
    EXPECT_FLOAT_EQ(player.Stats().Speed, speed - 1);
    ASSERT_TRUE(Run("add.damage.perc 8").Ok);
    EXPECT_EQ(player.Stats().Damage, damage + 8);
    A.T.StepSeconds(2); // the perks' changers are endless
    EXPECT_FLOAT_EQ(player.Stats().Speed, speed - 1);
    EXPECT_EQ(player.Stats().Damage, damage + 8);
}

TEST_F(ConsoleCommandsTest, AttackSpeedIsNotImplementedAndChangesNothing) {
    const SDK::ConsoleResult result = Run("add.aspeed.perc");
    EXPECT_FALSE(result.Ok);
    // The console puts the command name in front of the reason, while the log is searched for the
    // bare reason.
    EXPECT_EQ(result.Message, "Command 'add.aspeed.perc' failed: Not stats for attack speed");
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Error, "Not stats for attack speed"));
    EXPECT_EQ(PercsOn<Abilities::PercBase>(player), 0);
}

TEST_F(ConsoleCommandsTest, ReloadWithItsDefaultPercentLeavesTheAbilityCooldown) {
    // Gives the player a body with a second ability, since the reload perk is judged by that
    // ability's cooldown. The ASSERT guards the pointer used below.
    player.Control->SwipeBody(A.Monster("voltfox"));
    ASSERT_NE(player.Attact2Ability(), nullptr);
    const float cooldown = player.Attact2Ability()->Cooldown();
    ASSERT_TRUE(Run("add.reload.perc").Ok);
    // The perk is attached even though the cooldown does not change, so the count is what proves
    // that the command ran.
    EXPECT_EQ(PercsOn<Abilities::Reload>(player), 1);
    EXPECT_FLOAT_EQ(player.Attact2Ability()->Cooldown(), cooldown);
}

TEST_F(ConsoleCommandsTest, WithoutAPlayerInTheSceneThePerkCommandsFail) {
    // The player is still in the scene and only the tag is gone, which is enough to hide it from
    // the perk commands.
    player.GetGameObject().SetTag("Untagged");
    // add.aspeed.perc is left out because it fails even with a player present.
    for (const char* line : {"add.health.perc 5", "add.speed.perc 1", "add.damage.perc 1", "add.reload.perc"}) {
        SCOPED_TRACE(line);
        const SDK::ConsoleResult result = Run(line);
        EXPECT_FALSE(result.Ok);
        EXPECT_NE(result.Message.find("tagged \"Player\""), std::string::npos) << result.Message;
    }
    EXPECT_EQ(PercsOn<Abilities::PercBase>(player), 0);
}

} // namespace
