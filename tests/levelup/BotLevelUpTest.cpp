#include "levelup/BotLevelUp.h"

#include "characters/BodyControl.h"
#include "levelup/RewardTestSupport.h"
#include "progression/ValuesBalancer.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using Progression::BotLevelUp;

namespace {

class BotLevelUpTest : public TestSupport::ArenaTest {
protected:
    Progression::PercRewardGiver& giver = RewardTests::MakeGiver(A.T.World, 5);

    // The monster the bot has when its handler is created is the one it evolves from.
    static Characters::Character& SpawnBotIn(TestSupport::Arena& arena, std::string_view monster) {
        Characters::Character& bot = arena.SpawnBot({0, 0, 0});
        bot.Control->SwipeBody(arena.Monster(monster));
        bot.GetGameObject().AddComponent<BotLevelUp>();
        return bot;
    }
    Characters::Character& SpawnBot(std::string_view monster) { return SpawnBotIn(A, monster); }
    static Progression::LevelSystem& Level(Characters::Character& bot) {
        return *bot.GetComponent<Progression::LevelSystem>();
    }
};

// By rewards taken so far: perk, perk, evolution, perk, evolution, then perks. Mossling's line
// has a single next stage at every step, so the path is fixed.
TEST_F(BotLevelUpTest, TakesEveryRewardOfTheScheduleAtOnce) {
    Characters::Character& bot = SpawnBot("mossling");
    auto& handler = *bot.GetComponent<BotLevelUp>();
    struct Step {
        int Percs;
        const char* Card;
    };
    const Step steps[] = {
        {1, "mossling"}, {2, "mossling"}, {2, "mossguard"}, {3, "mossguard"}, {3, "shellwarden"}, {4, "shellwarden"},
    };
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        Level(bot).AddExp(Level(bot).ExpToLevelUp());
        const Step& step = steps[level - 1];
        EXPECT_EQ(RewardTests::GivenPercs(bot).size(), static_cast<std::size_t>(step.Percs));
        EXPECT_EQ(bot.Control->ActiveMonsterCard()->Id, step.Card);
        EXPECT_EQ(handler.MonsterCard()->Id, step.Card);
        EXPECT_EQ(handler.OpenLevel(), level);
    }
}

// A bot enters a later stage with the experience of levels 3 and 5 and takes all their rewards.
TEST_F(BotLevelUpTest, ABotSpawnedIntoALaterStageTakesAllItsRewards) {
    struct Case {
        int Stage;
        std::vector<std::string> Percs; // from the rotation, which starts at entry 1
        int MonsterStage;
    };
    const Case cases[] = {
        {1, {"perc 1"}, 0},
        {2, {"perc 1", "perc 2"}, 1},
        {3, {"perc 1", "perc 2", "perc 3"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stage);
        TestSupport::Arena arena; // a fresh game, its rotation at the start
        RewardTests::MakeGiver(arena.T.World, 5);
        Characters::Character& bot = SpawnBotIn(arena, "mossling");
        Level(bot).AddExp(arena.Balancer.GetEnemyInitExp(c.Stage));
        EXPECT_EQ(RewardTests::GivenPercs(bot), c.Percs);
        EXPECT_EQ(bot.Control->ActiveMonsterCard()->MonsterBranchStage, c.MonsterStage);
    }
}

TEST_F(BotLevelUpTest, AGivenPerkBelongsToTheBotAndIsSwitchedOnOnce) {
    Characters::Character& bot = SpawnBot("mossling");
    Level(bot).AddExp(100);
    auto* perc =
        bot.GetGameObject().GetChild(bot.GetGameObject().ChildCount() - 1).GetComponent<RewardTests::CountingPerc>();
    ASSERT_NE(perc, nullptr);
    A.T.StepFrames(2); // its Start must not switch it on again
    EXPECT_EQ(perc->CurrentCharacter.Get(), &bot);
    EXPECT_TRUE(perc->IsEnabled());
    EXPECT_EQ(perc->Enables, 1);
    EXPECT_FALSE(A.Log.Contains(Core::LogLevel::Warning, "Perc can't be enabled more than once"));
}

// An evolution takes next stage 0 or 1 by a fair draw: over a few bots both come up.
TEST_F(BotLevelUpTest, AnEvolutionDrawsEitherOfTwoNextStages) {
    std::set<std::string> reached;
    for (int i = 0; i < 16; ++i) {
        Characters::Character& bot = SpawnBot("mossguard");
        bot.GetComponent<BotLevelUp>()->OpenReward(); // perk
        bot.GetComponent<BotLevelUp>()->OpenReward(); // perk
        bot.GetComponent<BotLevelUp>()->OpenReward(); // evolution
        reached.insert(bot.Control->ActiveMonsterCard()->Id);
    }
    EXPECT_EQ(reached, (std::set<std::string>{"shellwarden", "mountainheart"}));
}

TEST_F(BotLevelUpTest, SettingTheCharacterPutsOnTheCurrentCard) {
    Characters::Character& bot = SpawnBot("voltfox");
    auto& handler = *bot.GetComponent<BotLevelUp>();
    bot.Control->SwipeBody(A.Monster("frostnib"));
    handler.SetCharacter(&bot);
    EXPECT_EQ(bot.Control->ActiveMonsterCard()->Id, "voltfox");
    EXPECT_EQ(handler.GetCharacter(), &bot);
}

} // namespace
