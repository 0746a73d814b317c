/*
 * Files item ids under the ground-plane columns their bounds cover, so a visit looks only near its
 * box. Set picks a grid through LevelOf, or the side list when no grid suits, and stores the
 * choice in the item's record. Remove works from that record alone, so it needs no bounds. Inside
 * a grid, a probed table maps column keys to bucket indices, and a bucket keeps its index for
 * good, even while free. Each change of place raises the version that makes VisitRepeated gather
 * its items anew.
 */
#include "platform/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace Physics {

namespace {
constexpr int InitialTableBits = 6;
} // namespace

SpatialHash::SpatialHash(float cellSize) {
    float size = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 4.0f;
    _inverseCellSize = 1.0f / size;
    _grids.reserve(LevelCount);
    for (int level = 0; level < LevelCount; ++level, size *= LevelRatio)
        _grids.emplace_back(size);
}

int SpatialHash::LevelOf(const Bounds& bounds, Range& range) const {
    if (!Finite(bounds))
        return -1;
    const Range finest = FinestRange(bounds);
    // With 4-unit cells, x from 3 to 13 covers columns 0 to 3, too many for level 0; shifted by 3
    // they all become column 0, so level 1 takes the item.
    for (int level = 0; level < LevelCount; ++level) {
        range = finest.Up(level);
        if (range.Narrow())
            return level;
    }
    // Here range holds the coarsest columns: 8 by 8 still fits the limit of 64, 9 by 8 does not.
    return range.Columns() <= MaxColumnsPerItem ? LevelCount - 1 : -1;
}

bool SpatialHash::Contains(int item) const {
    return item >= 0 && size_t(item) < _items.size() && _items[size_t(item)].Present;
}

void SpatialHash::Set(int item, const Bounds& bounds) {
    if (item < 0)
        return;
    if (size_t(item) >= _items.size())
        _items.resize(size_t(item) + 1);
    Range range;
    const int level = LevelOf(bounds, range);
    // One fixed range for oversized items lets the comparison below succeed when they move but
    // stay oversized.
    if (level < 0)
        range = {};
    ItemRecord& record = _items[size_t(item)];
    if (record.Present && record.Level == level && record.Cells == range)
        return;
    ++_version;
    if (record.Present)
        Remove(item);
    ItemRecord& fresh = _items[size_t(item)];
    fresh.Present = true;
    fresh.Level = level;
    fresh.Cells = range;
    ++_itemCount;
    if (level < 0) {
        fresh.OversizedIndex = int(_oversized.size());
        _oversized.push_back(item);
    } else {
        _grids[size_t(level)].Add(item, range);
    }
}

void SpatialHash::Remove(int item) {
    if (!Contains(item))
        return;
    ++_version;
    ItemRecord& record = _items[size_t(item)];
    if (record.Level < 0) {
        // The last id fills the gap, keeping removal constant-time. Clearing the index must come
        // last, since the removed item may itself be the last one.
        const int last = _oversized.back();
        _oversized[size_t(record.OversizedIndex)] = last;
        _items[size_t(last)].OversizedIndex = record.OversizedIndex;
        _oversized.pop_back();
        record.OversizedIndex = -1;
    } else {
        _grids[size_t(record.Level)].Remove(item, record.Cells);
    }
    record.Present = false;
    --_itemCount;
}

// ---- One grid ----

SpatialHash::Grid::Grid(float cellSize)
    : CellSize(cellSize), Table(size_t(1) << InitialTableBits, 0), Shift(64 - InitialTableBits) {}

void SpatialHash::Grid::Add(int item, const Range& range) {
    for (int x = range.MinX; x <= range.MaxX; ++x)
        for (int z = range.MinZ; z <= range.MaxZ; ++z)
            Buckets[size_t(FindOrAddBucket(KeyOf(x, z)))].Items.push_back(item);
}

void SpatialHash::Grid::Remove(int item, const Range& range) {
    for (int x = range.MinX; x <= range.MaxX; ++x)
        for (int z = range.MinZ; z <= range.MaxZ; ++z) {
            const uint64_t key = KeyOf(x, z);
            const int index = FindBucket(key);
            if (index < 0)
                continue;
            std::vector<int>& items = Buckets[size_t(index)].Items;
            auto it = std::find(items.begin(), items.end(), item);
            if (it != items.end()) {
                *it = items.back();
                items.pop_back();
            }
            // Empty columns go, so wandering objects never grow the table without bound.
            if (items.empty())
                EraseBucket(key);
        }
}

int SpatialHash::Grid::FindOrAddBucket(uint64_t key) {
    if (int found = FindBucket(key); found >= 0)
        return found;
    // At most half the slots are used (the 33rd bucket grows a table of 64), so every probe meets
    // an empty slot and ends. Growing comes first because it changes the mask and the home slots.
    if (size_t(UsedBuckets + 1) * 2 > Table.size())
        Grow();
    int index;
    if (!FreeBuckets.empty()) {
        index = FreeBuckets.back();
        FreeBuckets.pop_back();
    } else {
        index = int(Buckets.size());
        Buckets.emplace_back();
    }
    Buckets[size_t(index)].Key = key;
    const size_t mask = Table.size() - 1;
    size_t slot = SlotOf(key);
    while (Table[slot] != 0)
        slot = (slot + 1) & mask;
    Table[slot] = index + 1;
    ++UsedBuckets;
    return index;
}

void SpatialHash::Grid::EraseBucket(uint64_t key) {
    const size_t mask = Table.size() - 1;
    size_t slot = SlotOf(key);
    while (Table[slot] != 0 && Buckets[size_t(Table[slot] - 1)].Key != key)
        slot = (slot + 1) & mask;
    if (Table[slot] == 0)
        return;
    const int index = Table[slot] - 1;
    Buckets[size_t(index)].Items.clear();
    FreeBuckets.push_back(index);
    --UsedBuckets;
    // Backward-shift deletion: pull later entries of the probe run into the hole so lookups
    // never stop early at it.
    size_t hole = slot;
    for (size_t next = (hole + 1) & mask; Table[next] != 0; next = (next + 1) & mask) {
        const size_t home = SlotOf(Buckets[size_t(Table[next] - 1)].Key);
        // An entry may move only if its home is not past the hole, counted around the table. With
        // the hole at 5 and the entry at 7, home 4 moves (3 >= 2) but home 6 stays (1 < 2), as
        // lookups from 6 would miss slot 5.
        const bool movable = ((next - home) & mask) >= ((next - hole) & mask);
        if (movable) {
            Table[hole] = Table[next];
            hole = next;
        }
    }
    Table[hole] = 0;
}

void SpatialHash::Grid::Grow() {
    std::vector<int> old = std::move(Table);
    Table.assign(old.size() * 2, 0);
    // Slots come from the hash's top bits, so doubling the table takes one bit more.
    --Shift;
    const size_t mask = Table.size() - 1;
    for (int entry : old) {
        if (entry == 0)
            continue;
        size_t slot = SlotOf(Buckets[size_t(entry - 1)].Key);
        while (Table[slot] != 0)
            slot = (slot + 1) & mask;
        Table[slot] = entry;
    }
}

} // namespace Physics
