#include "platform/physics/SpatialHash.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

using Core::Vector3;
using Physics::Bounds;
using Physics::SpatialHash;

Bounds Box(Vector3 center, float halfX, float halfZ) {
    return {{center.x - halfX, -1, center.z - halfZ}, {center.x + halfX, 1, center.z + halfZ}};
}

bool Overlap2D(const Bounds& a, const Bounds& b) {
    return a.Min.x <= b.Max.x && b.Min.x <= a.Max.x && a.Min.z <= b.Max.z && b.Min.z <= a.Max.z;
}

// Items of every size (fine, coarse, beyond the coarsest grid, not finite) move, grow, shrink
// and leave; every visit must meet each item whose box meets the query, each a few times at
// most, whatever grid it sits in.
TEST(SpatialHash, VisitsMeetEveryItemThatMeetsTheBoxAndFewTimesOverAsItemsMoveAndResize) {
    SpatialHash hash(4.0f);
    Core::Random random(17);
    std::map<int, Bounds> items;
    auto someBounds = [&](int item) {
        const Vector3 at{random.Range(-60.0f, 60.0f), 0, random.Range(-60.0f, 60.0f)};
        switch (item % 5) {
        case 0:
            return Box(at, 0.4f, 0.4f); // a character
        case 1:
            return Box(at, 10.0f, 10.0f); // a sensing sphere
        case 2:
            return Box(at, random.Range(0.1f, 40.0f), random.Range(0.1f, 3.0f)); // a wall
        case 3:
            return Box(at, 300.0f, 300.0f); // a floor: beyond the coarsest grid
        default:
            return Box(at, random.Range(0.1f, 6.0f), random.Range(0.1f, 6.0f));
        }
    };
    for (int item = 0; item < 80; ++item) {
        items[item] = someBounds(item);
        hash.Set(item, items[item]);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    items[80] = {{nan, 0, 0}, {1, 1, 1}}; // broken: kept aside, met by every visit
    hash.Set(80, items[80]);

    for (int round = 0; round < 200; ++round) {
        const int item = random.Range(0, 80);
        if (random.Range(0, 6) == 0 && items.count(item)) {
            hash.Remove(item);
            items.erase(item);
        } else {
            items[item] = someBounds(item + random.Range(0, 5));
            hash.Set(item, items[item]);
        }
        ASSERT_EQ(hash.ItemCount(), static_cast<int>(items.size()));
        const Bounds query = Box({random.Range(-70.0f, 70.0f), 0, random.Range(-70.0f, 70.0f)},
                                 random.Range(0.0f, 25.0f), random.Range(0.0f, 25.0f));
        std::map<int, int> met;
        hash.Visit(query, [&](int visited) { ++met[visited]; });
        // A visit of the same columns again, and one after the hash changed, meet the same
        // items as a plain walk (in the same order).
        std::vector<int> plain;
        hash.Visit(query, [&](int visited) { plain.push_back(visited); });
        for (int again = 0; again < 2; ++again) {
            std::vector<int> repeated;
            hash.VisitRepeated(query, [&](int visited) { repeated.push_back(visited); });
            ASSERT_EQ(repeated, plain) << "round " << round;
        }
        for (const auto& [id, bounds] : items) {
            const bool broken = id == 80;
            if (broken || Overlap2D(bounds, query)) {
                ASSERT_GE(met[id], 1) << "item " << id << " in round " << round;
            }
            // Up to two columns a side in its grid; only those wider than two coarse cells more.
            const float coarse = 4.0f * SpatialHash::LevelRatio;
            const bool wide = bounds.Max.x - bounds.Min.x > coarse || bounds.Max.z - bounds.Min.z > coarse;
            ASSERT_LE(met[id], wide ? SpatialHash::MaxColumnsPerItem : 4) << "item " << id << " in round " << round;
            ASSERT_TRUE(hash.Contains(id));
        }
        for (const auto& [id, count] : met)
            ASSERT_TRUE(items.count(id)) << "met removed item " << id;
    }
}

TEST(SpatialHash, ARepeatedVisitSeesWhatWasSetOrRemovedSince) {
    SpatialHash hash;
    hash.Set(0, Box({1, 0, 1}, 0.5f, 0.5f));
    const Bounds query = Box({1, 0, 1}, 1, 1);
    auto visit = [&] {
        std::set<int> met;
        hash.VisitRepeated(query, [&](int item) { met.insert(item); });
        return met;
    };
    EXPECT_EQ(visit(), (std::set<int>{0}));
    hash.Set(1, Box({1.5f, 0, 1.5f}, 0.5f, 0.5f));
    EXPECT_EQ(visit(), (std::set<int>{0, 1}));
    hash.Set(0, Box({30, 0, 30}, 0.5f, 0.5f)); // moved away
    EXPECT_EQ(visit(), (std::set<int>{1}));
    hash.Remove(1);
    EXPECT_EQ(visit(), (std::set<int>{}));
}

TEST(SpatialHash, AQueryThatIsNotFiniteMeetsEverything) {
    SpatialHash hash;
    hash.Set(0, Box({0, 0, 0}, 1, 1));
    hash.Set(1, Box({50, 0, 50}, 10, 10));
    hash.Set(2, Box({-90, 0, 3}, 0.5f, 0.5f));
    const float inf = std::numeric_limits<float>::infinity();
    std::set<int> met;
    hash.Visit({{-inf, -inf, -inf}, {inf, inf, inf}}, [&](int item) { met.insert(item); });
    EXPECT_EQ(met, (std::set<int>{0, 1, 2}));
}

} // namespace

namespace {

TEST(SpatialHash, AVisitorThatReturnsTrueEndsTheVisit) {
    SpatialHash hash;
    for (int item = 0; item < 10; ++item)
        hash.Set(item, Box({static_cast<float>(item), 0, 0}, 0.4f, 0.4f));
    hash.Set(10, Box({0, 0, 0}, 500, 500)); // oversized: met first
    int met = 0;
    hash.Visit(Box({5, 0, 0}, 20, 20), [&](int) { return ++met == 3; });
    EXPECT_EQ(met, 3);
    std::set<int> all;
    hash.Visit(Box({5, 0, 0}, 20, 20), [&](int item) { all.insert(item); });
    EXPECT_EQ(all.size(), 11u);
}

} // namespace
