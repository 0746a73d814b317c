/*
 * Pins how a weighted bag draws: Reorder turns weights into running sums, and a draw from 0 to 1
 * is scaled by the total and given to the first entry whose sum reaches it. Most cases build
 * through MakeBag; others skip Reorder or spoil a sum to show what stale data does.
 */
#include "util/Bag.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>

using Utility::Bag;

namespace {

// Reorder must follow the last Add, since the sums are computed there.
Bag<std::string> MakeBag(std::initializer_list<std::pair<std::string, float>> entries) {
    Bag<std::string> bag;
    for (const auto& [item, weight] : entries)
        bag.Add(item, weight);
    bag.Reorder();
    return bag;
}

TEST(Bag, ReorderStoresRunningSumsAndTotalsKeepingOrder) {
    Bag<std::string> bag = MakeBag({{"a", 1}, {"b", 3}});
    ASSERT_EQ(bag.Count(), 2);
    EXPECT_EQ(bag.list[0].Item, "a");
    EXPECT_FLOAT_EQ(bag.list[0].AccumulatedWeight, 1);
    EXPECT_FLOAT_EQ(bag.list[1].AccumulatedWeight, 4);
    // The entry carries the total of the whole bag, 1 + 3 = 4, not its own weight of 1.
    EXPECT_FLOAT_EQ(bag.list[0].BagWeight, 4);
    EXPECT_FLOAT_EQ(bag.accumulatedWeight, 4);
}

struct DrawCase {
    const char* name;
    std::initializer_list<std::pair<std::string, float>> entries;
    float draw;
    const char* expected;
};

TEST(Bag, DrawsTheFirstEntryWhoseRunningSumReachesTheTarget) {
    // A draw of 1.0 targets 4, equal to b's sum, so equality counts as reaching. A leading zero
    // weight has sum 0 and wins only at target 0; a later one repeats its predecessor's sum, which
    // is found first.
    const DrawCase cases[] = {
        {"below first sum", {{"a", 1}, {"b", 3}}, 0.2f, "a"}, // target 0.8
        {"past first sum", {{"a", 1}, {"b", 3}}, 0.3f, "b"},  // target 1.2
        {"top of range", {{"a", 1}, {"b", 3}}, 1.0f, "b"},
        {"zero weight first, draw 0", {{"z", 0}, {"a", 1}}, 0.0f, "z"},
        {"zero weight later never drawn", {{"a", 1}, {"z", 0}}, 1.0f, "a"},
    };
    for (const DrawCase& c : cases) {
        Bag<std::string> bag = MakeBag(c.entries);
        EXPECT_EQ(bag.GetByDraw(c.draw).value_or("none"), c.expected) << c.name;
    }
}

TEST(Bag, NeverReorderedBagAlwaysGivesTheFirstEntry) {
    Bag<std::string> bag;
    bag.Add("first", 5);
    bag.Add("second", 5);
    // With sums 5 and 10 the target 9.9 would pick "second".
    EXPECT_EQ(bag.GetByDraw(0.99f).value_or("none"), "first");
}

TEST(Bag, EmptyBagLogsTheErrorAndGivesNoItem) {
    Core::LogCapture capture;
    Bag<std::string> bag;
    bag.Reorder();
    EXPECT_FALSE(bag.GetByDraw(0.5f).has_value());
    ASSERT_EQ(capture.Messages(Core::LogLevel::Error).size(), 1u);
    EXPECT_EQ(capture.Messages(Core::LogLevel::Error)[0], "Error 0/0");
}

TEST(Bag, StaleSumsBelowTheDrawLogTargetAndTotal) {
    Core::LogCapture capture;
    Bag<std::string> bag = MakeBag({{"a", 1}, {"b", 1}});
    // The total stays 2, so the target is 0.75 * 2 = 1.5, above both sums of 1.
    bag.list[1].AccumulatedWeight = 1.0f; // sums out of date
    EXPECT_FALSE(bag.GetByDraw(0.75f).has_value());
    EXPECT_EQ(capture.Messages(Core::LogLevel::Error).at(0), "Error 1.5/2");
}

TEST(Bag, RandomDrawsFollowTheWeights) {
    Core::Random random(42);
    Bag<std::string> bag = MakeBag({{"rare", 1}, {"common", 9}});
    int rare = 0;
    for (int i = 0; i < 10000; ++i)
        rare += bag.GetRandom(random).value() == "rare" ? 1 : 0;
    // One tenth of 10000 draws is 1000, with a standard deviation of 30, so the tolerance spans
    // five deviations.
    EXPECT_NEAR(rare, 1000, 150);
}

} // namespace
