#include "platform/navigation/SearchQueue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>
#include <vector>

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

// The queue without its waiting list: every heap entry is sifted in when pushed. Ties on both
// total and cost come out in the order the heap's shape gives them, and the search's paths
// depend on that order, so the waiting list must leave it exactly as it was.
class EagerQueue {
public:
    void Push(Entry e) {
        if (_popped && e.Total == _lastTotal && (_stack.empty() || _stack.back().Cost <= e.Cost)) {
            _stack.push_back(e);
            return;
        }
        _heap.push_back({Key(e), e.Node});
        std::size_t slot = _heap.size() - 1;
        const Item item = _heap.back();
        while (slot > 0 && _heap[(slot - 1) / 4].first > item.first) {
            _heap[slot] = _heap[(slot - 1) / 4];
            slot = (slot - 1) / 4;
        }
        _heap[slot] = item;
    }
    std::uint32_t Pop() {
        Entry top;
        if (!_stack.empty() && (_heap.empty() || Key(_stack.back()) <= _heap.front().first)) {
            top = _stack.back();
            _stack.pop_back();
        } else {
            const Item first = _heap.front();
            const Item last = _heap.back();
            _heap.pop_back();
            if (!_heap.empty()) {
                std::size_t slot = 0;
                for (;;) {
                    const std::size_t child = slot * 4 + 1;
                    if (child >= _heap.size())
                        break;
                    std::size_t best = child;
                    for (std::size_t c = child + 1; c < std::min(child + 4, _heap.size()); ++c)
                        best = _heap[c].first < _heap[best].first ? c : best;
                    if (last.first <= _heap[best].first)
                        break;
                    _heap[slot] = _heap[best];
                    slot = best;
                }
                _heap[slot] = last;
            }
            top = {static_cast<std::uint32_t>(first.first >> 32), 0xFFFFFFFFu - static_cast<std::uint32_t>(first.first),
                   first.second};
        }
        _lastTotal = top.Total;
        _popped = true;
        return top.Node;
    }
    bool Empty() const { return _stack.empty() && _heap.empty(); }

private:
    using Item = std::pair<std::uint64_t, std::uint32_t>;
    static std::uint64_t Key(const Entry& e) {
        return (static_cast<std::uint64_t>(e.Total) << 32) | (0xFFFFFFFFu - e.Cost);
    }
    std::vector<Entry> _stack;
    std::vector<Item> _heap;
    std::uint32_t _lastTotal = 0;
    bool _popped = false;
};

// Runs shaped like short searches, with few distinct totals and costs so that full ties are
// common: a pop after a few pushes, pushes of the popped total (some deeper, some not) and of
// later totals. Every pop must give the node the eager queue gives.
TEST(SearchQueueTest, WaitingEntriesLeaveTheOrderOfTiesUnchanged) {
    std::mt19937 random(11);
    SearchQueue queue;
    for (int run = 0; run < 200; ++run) {
        queue.Clear();
        EagerQueue reference;
        std::uint32_t last = 0;
        std::uint32_t node = 0;
        for (int step = 0; step < 400; ++step) {
            if (reference.Empty() || random() % 4 != 0) {
                const Entry e{last + static_cast<std::uint32_t>(random() % 3), static_cast<std::uint32_t>(random() % 4),
                              node++};
                queue.Push(e);
                reference.Push(e);
                continue;
            }
            ASSERT_FALSE(queue.Empty());
            const std::uint32_t expected = reference.Pop();
            const Entry top = queue.Pop();
            ASSERT_EQ(top.Node, expected) << "run " << run << ", step " << step;
            last = top.Total;
        }
        while (!reference.Empty())
            ASSERT_EQ(queue.Pop().Node, reference.Pop()) << "run " << run;
        EXPECT_TRUE(queue.Empty()) << "run " << run;
    }
}

} // namespace
} // namespace Navigation
