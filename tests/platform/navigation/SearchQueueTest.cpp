#include "platform/navigation/SearchQueue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>

namespace Navigation {
namespace {

using Entry = SearchQueue::Entry;

TEST(SearchQueueTest, SmallestTotalFirstThenTheLargestCostSoFar) {
    SearchQueue queue;
    for (const Entry e : {Entry{30, 5, 1}, Entry{20, 4, 2}, Entry{20, 9, 3}, Entry{25, 1, 4}, Entry{20, 6, 5}})
        queue.Push(e);
    std::vector<std::uint32_t> nodes;
    while (!queue.Empty())
        nodes.push_back(queue.Pop().Node);
    EXPECT_EQ(nodes, (std::vector<std::uint32_t>{3, 5, 2, 4, 1}));
}

TEST(SearchQueueTest, DeeperEntriesOfTheCurrentTotalComeFirst) {
    // As a search does it: pop, then push deeper entries of the same total and later totals.
    SearchQueue queue;
    queue.Push({10, 0, 0});
    ASSERT_EQ(queue.Pop().Node, 0u);
    queue.Push({10, 3, 1});
    queue.Push({12, 3, 2});
    queue.Push({10, 4, 3});
    ASSERT_EQ(queue.Pop().Node, 3u);
    queue.Push({10, 7, 4});
    queue.Push({11, 7, 5});
    EXPECT_EQ(queue.Pop().Node, 4u);
    EXPECT_EQ(queue.Pop().Node, 1u);
    EXPECT_EQ(queue.Pop().Node, 5u);
    EXPECT_EQ(queue.Pop().Node, 2u);
    EXPECT_TRUE(queue.Empty());
}

// Random runs shaped like searches (totals never below the last one popped, spread over all
// 32 bits) against an ordered set: every pop must be the set's smallest total with the largest
// cost, and Clear must leave nothing of an earlier run behind.
TEST(SearchQueueTest, MatchesAnOrderedReferenceOverLongRuns) {
    std::mt19937 random(3);
    SearchQueue queue;
    for (int run = 0; run < 20; ++run) {
        queue.Clear();
        // Smallest total first, then largest cost: order by (total, -cost).
        std::multiset<std::pair<std::uint32_t, std::int64_t>> reference;
        std::uint32_t last = static_cast<std::uint32_t>(random() % 1000) << (run % 20);
        const std::uint32_t spread = run % 3 == 0 ? 7u : (run % 3 == 1 ? 5000u : 0x7FFFFFFFu);
        for (int step = 0; step < 3000; ++step) {
            if (reference.empty() || random() % 3 != 0) {
                const std::uint32_t room = 0xFFFFFFFFu - last;
                const std::uint32_t total = last + static_cast<std::uint32_t>(random() % (std::min(spread, room) + 1u));
                const auto cost = static_cast<std::uint32_t>(random() % 64);
                queue.Push({total, cost, static_cast<std::uint32_t>(step)});
                reference.insert({total, -static_cast<std::int64_t>(cost)});
                continue;
            }
            ASSERT_FALSE(queue.Empty());
            const Entry top = queue.Pop();
            const auto expected = *reference.begin();
            reference.erase(reference.begin());
            ASSERT_EQ(top.Total, expected.first) << "run " << run << ", step " << step;
            ASSERT_EQ(-static_cast<std::int64_t>(top.Cost), expected.second) << "run " << run << ", step " << step;
            last = top.Total;
        }
        while (!reference.empty()) {
            ASSERT_FALSE(queue.Empty());
            EXPECT_EQ(queue.Pop().Total, reference.begin()->first) << "run " << run;
            reference.erase(reference.begin());
        }
        EXPECT_TRUE(queue.Empty()) << "run " << run;
    }
}

} // namespace
} // namespace Navigation
