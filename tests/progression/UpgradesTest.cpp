/*
 * Checks how the three upgrades turn a saved count into a price, a value and a label. Each test
 * works in its own EconomyWorld, where MakeUpgrade links an upgrade to the world's saved values.
 * Upgrades made in the same world share one store but not the count they have already read, so a
 * second instance shows what was really saved.
 */
#include "EconomyTestSupport.h"
#include "progression/BuyNewMonster.h"
#include "progression/MaxBaseUnitUpgrade.h"
#include "progression/StartUnitUpgrade.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Progression;

template <typename T> T& MakeUpgrade(EconomyTest::EconomyWorld& w) {
    auto& upgrade = w.T.CreateWith<T>("upgrade");
    upgrade._savedValues = &w.Values;
    return upgrade;
}

TEST(Upgrades, PriceValueAndLabelFollowTheCount) {
    struct Case {
        const char* Kind;
        int Count;
        int Cost;
        float Value;
        const char* Text;
    };
    // The rows fit 100 plus 100 per count for MaxBaseUnit and 100 plus 250 per count for
    // StartUnit, so StartUnit at count 2 costs 100 + 2 * 250 = 600.
    const Case cases[] = {
        {"MaxBaseUnit", 0, 100, 50, "50"},     {"MaxBaseUnit", 1, 200, 51, "51"},
        {"StartUnit", 0, 100, 10, "10 Units"}, {"StartUnit", 1, 350, 11, "11 Units"},
        {"StartUnit", 2, 600, 12, "12 Units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " at count " + std::to_string(c.Count));
        EconomyTest::EconomyWorld w;
        // The cast gives both branches of the conditional a common type; references to two sibling
        // classes would not compile.
        AbstractUpgrade& upgrade = std::string(c.Kind) == "StartUnit"
                                       ? static_cast<AbstractUpgrade&>(MakeUpgrade<StartUnitUpgrade>(w))
                                       : MakeUpgrade<MaxBaseUnitUpgrade>(w);
        upgrade.SetCount(c.Count);
        EXPECT_EQ(upgrade.Cost(), c.Cost);
        EXPECT_EQ(upgrade.Value(), c.Value);
        EXPECT_EQ(upgrade.UpgradeText(), c.Text);
        EXPECT_TRUE(upgrade.Condition());
    }
}

TEST(Upgrades, TheMonsterUnlockCostsOneHundredMorePerUnlockedBaby) {
    EconomyTest::EconomyWorld w;
    auto& unlock = MakeUpgrade<BuyNewMonster>(w);
    // The price of this upgrade comes from the balancer, a link MakeUpgrade does not set.
    unlock._balance = &w.Balancer;
    int raised = 0;
    unlock._onUpgrade.AddListener([&] { ++raised; });

    EXPECT_EQ(unlock.Cost(), 100);
    w.UnlockBabies(1);
    EXPECT_EQ(unlock.Cost(), 200);
    unlock.SetCount(3);
    EXPECT_EQ(unlock.Value(), 3.0f);
    EXPECT_EQ(unlock.UpgradeText(), "Unlock");
    unlock.OnUpgrade();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(unlock.RewardedPlacement(), "ad_reward_unlock_new_monster");
}

TEST(Upgrades, TheCountIsKeptUnderTheCodeAndSurvivesAFullClear) {
    EconomyTest::EconomyWorld w;
    w.Store.SaveInt("StartUnit_Upgrade", 4);
    auto& start = MakeUpgrade<StartUnitUpgrade>(w);
    EXPECT_EQ(start.Count(), 4);

    MakeUpgrade<MaxBaseUnitUpgrade>(w).SetCount(2);
    MakeUpgrade<BuyNewMonster>(w).SetCount(1);
    EXPECT_EQ(w.Store.LoadInt("MaxBaseUnit_Upgrade", 0), 2);
    EXPECT_EQ(w.Store.LoadInt("Unlock_New_Monster_Upgrade", 0), 1);

    w.Values.ClearAll();
    // New instances are needed here: one that has read its count keeps it and would not notice a
    // cleared store.
    EXPECT_EQ(MakeUpgrade<MaxBaseUnitUpgrade>(w).Count(), 2);
    EXPECT_EQ(MakeUpgrade<BuyNewMonster>(w).Count(), 1);
}

TEST(Upgrades, TheCountIsReadOnceAndThenKept) {
    EconomyTest::EconomyWorld w;
    auto& upgrade = MakeUpgrade<MaxBaseUnitUpgrade>(w);
    EXPECT_EQ(upgrade.Count(), 0);
    w.Store.SaveInt("MaxBaseUnit_Upgrade", 9); // written behind its back
    EXPECT_EQ(upgrade.Count(), 0);
    EXPECT_EQ(MakeUpgrade<MaxBaseUnitUpgrade>(w).Count(), 9);
}

TEST(Upgrades, WithoutLinksTheyReportAndCannotBeBought) {
    EconomyTest::EconomyWorld w;
    // Created without MakeUpgrade, so neither the saved values nor the balancer is linked.
    auto& unlinked = w.T.CreateWith<BuyNewMonster>("unlinked");
    EXPECT_EQ(unlinked.Count(), 0);
    unlinked.SetCount(5);
    EXPECT_EQ(w.Store.HasKey("Unlock_New_Monster_Upgrade"), false);
    EXPECT_GT(unlinked.Cost(), 1'000'000'000) << "no money is ever enough";
    EXPECT_EQ(w.Log.Messages(Core::LogLevel::Error).size(), 3u);
}

TEST(Upgrades, ADamagedCountSaturatesThePrice) {
    EconomyTest::EconomyWorld w;
    auto& upgrade = MakeUpgrade<StartUnitUpgrade>(w);
    // The uncapped price would be 100 + 250 * 2,000,000,000, far past the largest int.
    upgrade.SetCount(2'000'000'000);
    EXPECT_EQ(upgrade.Cost(), 2'147'483'647);
}

} // namespace
