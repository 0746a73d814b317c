#include "SimRun.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// The reward rules, worked out by hand from the saved level and experience before the claim.
App::ShownReward ExpectedReward(bool won, int level, int exp) {
    const int toNextLevel = level * 100;
    if (won)
        return {toNextLevel - exp, 100};
    return {static_cast<int>(std::lround(toNextLevel / 10.0)), 10};
}

// Experience carries over into as many levels as it fills.
void Carry(int& level, int& exp, int gained) {
    exp += gained;
    while (exp >= level * 100) {
        exp -= level * 100;
        ++level;
    }
}

int Babies(const std::vector<int>& unlocked) {
    return static_cast<int>(std::count_if(unlocked.begin(), unlocked.end(), [](int index) { return index < 8; }));
}

} // namespace

// Ten battles from an empty data folder, a day apart, played through the lobby's controls: the
// save must follow the economy's rules battle by battle.
TEST(Career, TenBattlesFromAnEmptyFolderFollowTheEconomyBattleByBattle) {
    StoreTest::TempFolder folder;
    App::SimOptions options;
    options.Seed = 3;
    options.Bots = 1;
    options.Battles = 10;
    options.DaysBetween = 1;
    options.MaxSeconds = 1200;
    App::TraceWriter trace("");
    App::LobbyVisit last;
    {
        App::SaveSession save(folder.Path().string());
        App::SimRun run(save, options, trace);
        ASSERT_TRUE(run.Play());
        ASSERT_EQ(run.Career().size(), 10u);

        int level = 1;
        int exp = 0;
        int money = 100;
        int claims = 0;
        int babies = 0;
        const auto checkVisit = [&](const App::LobbyVisit& visit, const App::CareerBattle* battle, bool newDay) {
            EXPECT_EQ(visit.MoneyBefore, money);
            if (battle) {
                ASSERT_TRUE(visit.Reward) << "the end-of-battle screen offered the reward";
                const App::ShownReward expected = ExpectedReward(battle->Statistics.WasLastBattleWinned, level, exp);
                EXPECT_EQ(visit.Reward->Exp, expected.Exp);
                EXPECT_EQ(visit.Reward->Money, expected.Money);
                Carry(level, exp, expected.Exp);
                money += expected.Money;
            }
            if (newDay)
                ++claims;
            EXPECT_EQ(visit.Gift, newDay ? claims * 250 : 0) << "a day later the gift is ready again, one step more";
            money += visit.Gift;
            for (int price : visit.UnlockPrices) {
                EXPECT_EQ(price, (babies + 1) * 100) << "each baby costs 100 more than the last";
                EXPECT_GE(money, price);
                money -= price;
                ++babies;
            }
            // Only what could not be afforded is left locked.
            if (babies < 8) {
                EXPECT_LT(money, (babies + 1) * 100) << "an affordable baby was left";
            }
            EXPECT_EQ(visit.Money, money);
            EXPECT_EQ(visit.Level, level);
            EXPECT_EQ(visit.Exp, exp);
            EXPECT_EQ(Babies(visit.Unlocked), babies);
        };
        checkVisit(run.FirstVisit(), nullptr, true);
        for (size_t i = 0; i < run.Career().size(); ++i) {
            SCOPED_TRACE("after battle " + std::to_string(i + 1));
            const App::CareerBattle& battle = run.Career()[i];
            EXPECT_NE(battle.Result, "unfinished");
            EXPECT_EQ(battle.Map, std::min(level, 3) - 1) << "the highest open map: map i needs level i + 1";
            // The visit after the last battle is the same day.
            checkVisit(battle.After, &battle, i + 1 < run.Career().size());
        }
        last = run.Career().back().After;
    }
    // The store on disk holds what the last visit showed.
    App::SaveSession reopened(folder.Path().string());
    EXPECT_EQ(reopened.Values().Money(), last.Money);
    EXPECT_EQ(reopened.Values().Level(), last.Level);
    EXPECT_EQ(reopened.Values().Experience(), last.Exp);
    EXPECT_EQ(static_cast<int>(reopened.Values().GetLocketBabiesIds().size()), 8 - Babies(last.Unlocked));
}
