#include "progression/Money.h"

#include "EconomyTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Progression::Money;

TEST(Money, EveryChangeOfTheSavedMoneyIsPassedOnOnceWithTheNewAmount) {
    EconomyTest::EconomyWorld w;
    std::vector<int> raised;
    Money::OnMoneyChange(w.T.World).AddListener(w.Front->GetGameObject(),
                                                [&](int amount) { raised.push_back(amount); });

    EXPECT_EQ(Money::SoftMoney(w.T.World), 100);
    Money::SetSoftMoney(w.T.World, 40);
    w.Values.ChangeMoney(25); // a change that does not go through the front
    EXPECT_EQ(Money::SoftMoney(w.T.World), 65);

    // A newer front replaces the live one; the change is still passed on only once.
    Core::GameObject& second = w.T.Create("Money 2");
    second.SetActive(false);
    second.AddComponent<Money>()._balance = &w.Balancer;
    second.SetActive(true);
    EXPECT_EQ(Money::Instance(w.T.World), second.GetComponent<Money>());
    w.Values.ChangeMoney(-5);

    EXPECT_EQ(raised, (std::vector<int>{40, 65, 60}));
}

TEST(Money, WithoutALiveFrontTheMoneyIsNeitherReadNorChanged) {
    EconomyTest::EconomyWorld w;
    w.T.World.Destroy(w.Front->GetGameObject());
    EXPECT_EQ(Money::Instance(w.T.World), nullptr);

    EXPECT_EQ(Money::SoftMoney(w.T.World), 0);
    Money::SetSoftMoney(w.T.World, 5000);
    EXPECT_EQ(w.Values.Money(), 100);
    EXPECT_EQ(w.Log.Messages(Core::LogLevel::Error).size(), 2u);
}

// Two games in one process: each world has its own money front and change event, so a
// purchase in one is neither seen nor paid for in the other.
TEST(Money, TwoWorldsKeepTheirOwnFrontAndChanges) {
    EconomyTest::EconomyWorld first;
    EconomyTest::EconomyWorld second;
    std::vector<int> raisedInFirst;
    std::vector<int> raisedInSecond;
    Money::OnMoneyChange(first.T.World).AddListener(first.Front->GetGameObject(), [&](int amount) {
        raisedInFirst.push_back(amount);
    });
    Money::OnMoneyChange(second.T.World).AddListener(second.Front->GetGameObject(), [&](int amount) {
        raisedInSecond.push_back(amount);
    });
    EXPECT_EQ(Money::Instance(first.T.World), first.Front);
    EXPECT_EQ(Money::Instance(second.T.World), second.Front);

    Money::SetSoftMoney(first.T.World, 30);
    EXPECT_EQ(Money::SoftMoney(first.T.World), 30);
    EXPECT_EQ(Money::SoftMoney(second.T.World), 100);
    EXPECT_EQ(raisedInFirst, std::vector<int>{30});
    EXPECT_TRUE(raisedInSecond.empty());
}

} // namespace
