#include "progression/Money.h"

#include "EconomyTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Progression::Money;

TEST(Money, EveryChangeOfTheSavedMoneyIsPassedOnOnceWithTheNewAmount) {
    EconomyTest::EconomyWorld w;
    std::vector<int> raised;
    Money::OnMoneyChange.AddListener(w.Front->GetGameObject(), [&](int amount) { raised.push_back(amount); });

    EXPECT_EQ(Money::SoftMoney(), 100);
    Money::SetSoftMoney(40);
    w.Values.ChangeMoney(25); // a change that does not go through the front
    EXPECT_EQ(Money::SoftMoney(), 65);

    // A newer front replaces the live one; the change is still passed on only once.
    Core::GameObject& second = w.T.Create("Money 2");
    second.SetActive(false);
    second.AddComponent<Money>()._balance = &w.Balancer;
    second.SetActive(true);
    EXPECT_EQ(Money::Instance(), second.GetComponent<Money>());
    w.Values.ChangeMoney(-5);

    EXPECT_EQ(raised, (std::vector<int>{40, 65, 60}));
}

TEST(Money, WithoutALiveFrontTheMoneyIsNeitherReadNorChanged) {
    EconomyTest::EconomyWorld w;
    w.T.World.Destroy(w.Front->GetGameObject());
    EXPECT_EQ(Money::Instance(), nullptr);

    EXPECT_EQ(Money::SoftMoney(), 0);
    Money::SetSoftMoney(5000);
    EXPECT_EQ(w.Values.Money(), 100);
    EXPECT_EQ(w.Log.Messages(Core::LogLevel::Error).size(), 2u);
}

} // namespace
