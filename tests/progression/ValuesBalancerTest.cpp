/*
 * Pins down the balancer's numbers: experience, prices, rewards, agro and AI settings. Some are
 * plain formulas, some go through the Values link to the saved data, and some draw from the random
 * source or read the clock that was set. The fixture links balancer and saved values both ways
 * over one store. Tests of random results make the same draws from a second source in the same
 * order, so an extra or missing draw puts the two out of step.
 */
#include "progression/ValuesBalancer.h"

#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/store/SaveStore.h"
#include "progression/SavedValues.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using Progression::SavedValues;
using Progression::ValuesBalancer;

constexpr uint64_t Seed = 20240611;

// A balancer linked to saved values over a fresh in-memory store, drawing from a seeded source;
// `twin` starts from the same seed, so a test can replay the draws the formula should make.
class ValuesBalancerTest : public ::testing::Test {
protected:
    ValuesBalancerTest() {
        balancer.Values = &values;
        values.ValuesBalancer = &balancer;
        balancer.SetRandom(&random);
    }

    // The saved values are built on the store, so the store has to be declared first.
    Store::SaveStore store{Store::Database::OpenInMemory()};
    SavedValues values{store};
    ValuesBalancer balancer;
    Core::Random random{Seed};
    Core::Random twin{Seed};
};

TEST_F(ValuesBalancerTest, ConstantOperations) {
    EXPECT_EQ(balancer.ExpForMapSphere(), 5);
    EXPECT_EQ(balancer.ExpForKill(nullptr, nullptr), 100);
    EXPECT_EQ(balancer.GetPerHitAgro(nullptr, nullptr, 37), 37);
    for (int stage : {0, 1, 2, 3, 7}) {
        EXPECT_EQ(balancer.ExpSpheresOnMap(stage), 50) << stage;
        EXPECT_EQ(balancer.EnemiesOnMapCount(stage), 19) << stage;
    }

    std::pair<int, int> borders;
    float frequency = 0.0f;
    balancer.GetAiAgroTableNoise(nullptr, borders, frequency);
    EXPECT_EQ(borders, (std::pair<int, int>{60, 100}));
    EXPECT_EQ(frequency, 5.0f);

    float skipAttack = 0.0f, skipAbility = 0.0f;
    balancer.GetAiChances(2, nullptr, skipAttack, skipAbility);
    EXPECT_EQ(skipAttack, 0.25f);
    EXPECT_EQ(skipAbility, 0.35f);
}

TEST_F(ValuesBalancerTest, IntegerFormulas) {
    struct Case {
        int argument, expExpForLevel, expLevelForMap, expInitExp;
    };
    // Experience for a level is 100 times the argument, negative ones included, and the level for
    // a map is the argument plus one. The initial experience differs from 0 only for 1 to 3; -1, 0
    // and 4 give 0.
    const Case cases[] = {
        {-1, -100, 0, 0}, {0, 0, 1, 0}, {1, 100, 2, 100}, {2, 200, 3, 600}, {3, 300, 4, 1500}, {4, 400, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(balancer.RequiredExpForLevel(c.argument), c.expExpForLevel) << c.argument;
        EXPECT_EQ(balancer.RequiredLevelForBMap(c.argument), c.expLevelForMap) << c.argument;
        EXPECT_EQ(balancer.GetEnemyInitExp(c.argument), c.expInitExp) << c.argument;
    }
    // A damaged save may hold any level; the curve stops at the int range instead of overflowing.
    EXPECT_EQ(balancer.RequiredExpForLevel(INT_MAX), INT_MAX);
    EXPECT_EQ(balancer.RequiredExpForLevel(INT_MIN), INT_MIN);
}

TEST_F(ValuesBalancerTest, UnlockPriceGrowsWithEveryUnlockedBaby) {
    EXPECT_EQ(balancer.RequiredMoneyForUnlockBaby(), 100);
    values.SetMonsterUnlocked(4, 1, true); // a later stage is not a baby
    EXPECT_EQ(balancer.RequiredMoneyForUnlockBaby(), 100);
    values.SetMonsterUnlocked(4, 0, true);
    EXPECT_EQ(balancer.RequiredMoneyForUnlockBaby(), 200);
    // Branch 4 is unlocked a second time here and still counts once: 900 is the base of 100 plus
    // 100 for each of eight babies.
    for (int branch = 0; branch < SavedValues::MonsterBranchesCount; ++branch)
        values.SetMonsterUnlocked(branch, 0, true);
    EXPECT_EQ(balancer.RequiredMoneyForUnlockBaby(), 900);
}

TEST_F(ValuesBalancerTest, DailyRewardStoresMarkersOnlyWhenAsked) {
    Core::SimulatedWallClock clock(Core::DateTime::FromParts(2026, 3, 14, 9, 26, 53));
    balancer.SetClock(&clock);

    EXPECT_EQ(balancer.ClaimMoneyDailyReward(0, false), 250);
    EXPECT_FALSE(store.HasKey("DailyGiftClaimLine"));
    EXPECT_FALSE(store.HasKey("DailyGiftClaimTime"));

    EXPECT_EQ(balancer.ClaimMoneyDailyReward(6, true), 1750);
    EXPECT_EQ(values.DailyRewardClaimLine(), 7);
    EXPECT_EQ(values.DailyRewardClaimTime(), clock.Now());
}

TEST_F(ValuesBalancerTest, MatchRewardReadsTheSavedLevelAndExperience) {
    struct Case {
        bool won;
        int level, experience, expExp, expMoney;
    };
    // A loss gives 10 experience per level, so 70 at level 7, and 10 money. A win gives 100 money
    // and exactly the experience still lacking: level 3 needs 300 and has 120, so 180.
    const Case cases[] = {
        {false, 1, 0, 10, 10},
        {false, 7, 650, 70, 10},
        {true, 1, 0, 100, 100},
        {true, 3, 120, 180, 100},
    };
    for (const Case& c : cases) {
        store.SaveInt("Level", c.level);
        store.SaveInt("Exp", c.experience);
        Modes::BRMatchStatistics statistics;
        statistics.WasLastBattleWinned = c.won;
        // Starting at -1 makes an output that was never written fail the checks.
        int exp = -1, money = -1;
        balancer.BRReward(statistics, exp, money);
        EXPECT_EQ(exp, c.expExp) << "won " << c.won << " level " << c.level;
        EXPECT_EQ(money, c.expMoney) << "won " << c.won << " level " << c.level;
    }
}

TEST_F(ValuesBalancerTest, ClaimingAWinRaisesTheSavedLevelByOne) {
    store.SaveInt("Level", 4);
    store.SaveInt("Exp", 275);
    Modes::BRMatchStatistics won;
    won.WasLastBattleWinned = true;
    int exp = 0, money = 0;
    // BRReward only works out the amounts: level 4 needs 400 and 275 are saved, so exp becomes
    // 125. Setting the experience to 400 is what raises the level and leaves 0.
    balancer.BRReward(won, exp, money);
    values.SetExperience(values.Experience() + exp);
    EXPECT_EQ(values.Level(), 5);
    EXPECT_EQ(values.Experience(), 0);
}

TEST_F(ValuesBalancerTest, EnemyNameDrawsAFreshNumberInRange) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(balancer.GetEnemyName(7), "Player " + std::to_string(twin.Range(1111, 9999)));

    std::set<int> numbers;
    for (int i = 0; i < 100000; ++i) {
        const std::string name = balancer.GetEnemyName(7);
        // The prefix is checked before stoi, which throws when it finds no number; 7 is the length
        // of the prefix with its space.
        ASSERT_EQ(name.rfind("Player ", 0), 0u) << name;
        numbers.insert(std::stoi(name.substr(7)));
    }
    // Range leaves out its upper bound, so 9999 is not drawn. The 100000 draws over 8888 possible
    // numbers reach both ends, and the fixed seed makes the outcome the same on each run.
    EXPECT_EQ(*numbers.begin(), 1111);
    EXPECT_EQ(*numbers.rbegin(), 9998);
}

TEST_F(ValuesBalancerTest, StartingAgroAddsMissingHealthAndHalvesForThePlayer) {
    struct Case {
        ValuesBalancer::AgroTarget target;
        int missing;
    };
    const Case cases[] = {
        {{100, 100, true}, 0},
        {{100, 100, false}, 0},
        {{100, 40, true}, 60},
        {{100, 93, false}, 7},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            // One draw per call, from 0 to 9, plus the missing health. With 93 of 100 health and a
            // draw of 4 the sum is 11, which integer division turns into 5 for a target not
            // controlled by AI.
            const int sum = twin.Range(0, 10) + c.missing;
            EXPECT_EQ(balancer.GetStartingAgro(nullptr, c.target), c.target.ControlledByAI ? sum : sum / 2)
                << "missing " << c.missing << " bot " << c.target.ControlledByAI;
        }
}

TEST_F(ValuesBalancerTest, StartingAgroTowardsUnhurtTargetsCoversItsRange) {
    std::set<int> towardsBot, towardsPlayer;
    for (int i = 0; i < 1000; ++i) {
        towardsBot.insert(balancer.GetStartingAgro(nullptr, {80, 80, true}));
        towardsPlayer.insert(balancer.GetStartingAgro(nullptr, {80, 80, false}));
    }
    EXPECT_EQ(towardsBot, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Halving 0 to 9 with integer division gives 0 to 4.
    EXPECT_EQ(towardsPlayer, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(ValuesBalancerTest, AiConstantsWithAFreshBraveryOnEachCall) {
    for (int call = 0; call < 3; ++call) {
        float attackRadius = 0, attackMaxDelay = 0, maxWobblingAngle = 0, wobblingSpeed = 0, loosePursue = 0;
        float bravery = 0, retreatDistance = 0, circleReactionOffset = 0, nonAggressiveTime = 0;
        Core::Vector2 firstAttackDelay;
        int retreatsCount = 0;
        balancer.GetAiСonstants(call + 1, nullptr, attackRadius, attackMaxDelay, firstAttackDelay, maxWobblingAngle,
                                wobblingSpeed, loosePursue, bravery, retreatDistance, circleReactionOffset,
                                retreatsCount, nonAggressiveTime);
        EXPECT_EQ(attackRadius, 1.0f);
        EXPECT_EQ(attackMaxDelay, 2.0f);
        EXPECT_EQ(firstAttackDelay, Core::Vector2(0.5f, 2.0f));
        EXPECT_EQ(maxWobblingAngle, 25.0f);
        EXPECT_EQ(wobblingSpeed, 45.0f);
        EXPECT_EQ(loosePursue, 10.0f);
        // Bravery is the single draw of the call; a further one inside it would make the next
        // round differ from the twin.
        EXPECT_EQ(bravery, twin.Range(0.5f, 1.0f));
        EXPECT_EQ(retreatDistance, 10.0f);
        EXPECT_EQ(circleReactionOffset, -1.0f);
        EXPECT_EQ(retreatsCount, 1);
        EXPECT_EQ(nonAggressiveTime, 2.0f);
    }
}

// The balancer reaches only what it was given: unset, it draws from a source of its own and
// reads the real clock, whatever world happens to exist beside it.
TEST_F(ValuesBalancerTest, WithoutASourceOrClockAWorldBesideItIsLeftAlone) {
    Core::WorldOptions options;
    options.Seed = Seed;
    options.Clock = std::make_unique<Core::SimulatedWallClock>(Core::DateTime::FromParts(2025, 12, 31, 23, 59, 0));
    Core::World world(std::move(options));
    ValuesBalancer unset;
    unset.Values = &values;
    // Starts from the world's seed and is not drawn from, so equal states at the end show that the
    // world's source was not used.
    const Core::Random untouched{Seed};

    unset.GetEnemyName(0);
    const Core::DateTime before = Core::RealWallClock().Now();
    unset.ClaimMoneyDailyReward(2, true);
    EXPECT_EQ(world.GetRandom().GetState(), untouched.GetState());
    // The world's clock stands in 2025, so with a later real date a time read from it would lie
    // before the one taken above.
    EXPECT_GE(values.DailyRewardClaimTime(), before);
    EXPECT_EQ(values.DailyRewardClaimLine(), 3);
}

TEST(ValuesBalancerLinks, SavedValuesOperationsNeedTheValuesLink) {
    ValuesBalancer balancer;
    int exp = 0, money = 0;
    EXPECT_THROW(balancer.RequiredMoneyForUnlockBaby(), std::logic_error);
    EXPECT_THROW(balancer.BRReward({}, exp, money), std::logic_error);
    EXPECT_THROW(balancer.ClaimMoneyDailyReward(0, true), std::logic_error);
    // A quote needs no saved values: 250 x 2 = 500 comes back although the link is unset.
    EXPECT_EQ(balancer.ClaimMoneyDailyReward(1, false), 500);
}

} // namespace
