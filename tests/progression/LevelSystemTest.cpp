/*
 * Exercises levelling through experience gains, direct setters, a reset and the ExpAdd component.
 * Each test gets a level system wired to a balancer, with a listener that writes the level it
 * reads into a shared list. That list shows both how many notices were raised and whether the
 * level was already final when they came. A parameterized suite covers the arithmetic of gains,
 * and single tests cover the other entry points.
 */
#include "progression/LevelSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/ExpAdd.h"
#include "progression/ValuesBalancer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Progression::LevelSystem;

class LevelSystemFixture : public TestSupport::WorldTest {
protected:
    LevelSystem& Make() {
        auto& levels = T.CreateWith<LevelSystem>("Monster");
        levels._valuesBalancer = &balancer;
        // The listener reads the level at the moment of the notice instead of counting calls, so a
        // notice sent between two levels would record a lower number.
        levels.OnNewLevel.AddListener([&levels, this] { seen.push_back(levels.Level()); });
        return levels;
    }

    Progression::ValuesBalancer balancer;
    // The level each OnNewLevel listener read.
    std::vector<int> seen;
};

struct GainCase {
    const char* Name;
    int StartLevel;
    int StartExp;
    int Gain;
    int Level;
    int Exp;
    std::vector<int> Seen;
};

class LevelSystemGain : public LevelSystemFixture, public ::testing::WithParamInterface<GainCase> {};

// Level n needs (n + 1) x 100 more; every level of one gain is taken before the first notice.
TEST_P(LevelSystemGain, TakesEveryLevelThenNotifiesOncePerLevel) {
    const GainCase& c = GetParam();
    LevelSystem& levels = Make();
    // SetExp does not run the level-up check but SetLevel does, so the check sees both start
    // values. Clearing the list afterwards keeps only the notices of the gain under test.
    levels.SetExp(c.StartExp);
    levels.SetLevel(c.StartLevel);
    seen.clear();

    levels.AddExp(c.Gain);

    EXPECT_EQ(levels.Level(), c.Level);
    EXPECT_EQ(levels.Exp(), c.Exp);
    EXPECT_EQ(seen, c.Seen);
    EXPECT_EQ(levels.ExpToLevelUp(), (c.Level + 1) * 100);
}

// Needs add up along the way: 600 is 100 + 200 + 300, which ends at level 3 with nothing left, and
// 1500 is the sum of the first five needs. From level 1, a gain of 250 pays 200 and carries 50
// over. Reaching the need exactly is enough, as 99 + 1 shows.
INSTANTIATE_TEST_SUITE_P(Cases, LevelSystemGain,
                         ::testing::Values(GainCase{"OneLevel", 0, 0, 100, 1, 0, {1}},
                                           GainCase{"ThreeLevelsAtOnce", 0, 0, 600, 3, 0, {3, 3, 3}},
                                           GainCase{"OneShort", 0, 0, 99, 0, 99, {}},
                                           GainCase{"TheLastPoint", 0, 99, 1, 1, 0, {1}},
                                           GainCase{"RestCarriedOver", 1, 0, 250, 2, 50, {2}},
                                           GainCase{"BotStageThreeStart", 0, 0, 1500, 5, 0, {5, 5, 5, 5, 5}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelSystemFixture, SettingTheLevelRunsTheCheck) {
    LevelSystem& levels = Make();
    // 350 points would pay for level 1 at once, yet nothing happens until SetLevel(1) runs the
    // check: 350 - 200 leaves 150, short of the 300 that level 2 needs.
    levels.SetExp(350);
    levels.SetLevel(1);
    EXPECT_EQ(levels.Level(), 2);
    EXPECT_EQ(levels.Exp(), 150);
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(LevelSystemFixture, ResetLevelClearsEverythingSilently) {
    LevelSystem& levels = Make();
    // Pays 100 and 200 and leaves 150 at level 2, so the reset has both a level and experience to
    // clear.
    levels.AddExp(450);
    seen.clear();
    levels.ResetLevel();
    EXPECT_EQ(levels.Level(), 0);
    EXPECT_EQ(levels.Exp(), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(LevelSystemFixture, WithoutBalancerNothingLevelsAndTheLogSaysWhy) {
    Core::LogCapture log;
    LevelSystem& levels = Make();
    levels._valuesBalancer = nullptr;
    levels.AddExp(1000);
    EXPECT_EQ(levels.Level(), 0);
    // The points are still added and kept; only the levelling is skipped.
    EXPECT_EQ(levels.Exp(), 1000);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "has no values balancer"));
}

TEST_F(LevelSystemFixture, ExpAddGivesItsAmountToTheLevelSystemBesideIt) {
    LevelSystem& levels = Make();
    auto& button = levels.GetGameObject().AddComponent<Progression::ExpAdd>();
    // 120 points pay the first 100 and leave 20, which shows that the amount comes from this
    // field.
    button._expAddCount = 120;
    button.AddExp();
    EXPECT_EQ(levels.Level(), 1);
    EXPECT_EQ(levels.Exp(), 20);
}

} // namespace
