#include "platform/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace Physics {

namespace {
constexpr int InitialTableBits = 6;
// Cell coordinates are kept well inside int range so ranges and their sizes never overflow.
constexpr float CoordinateLimit = 1 << 28;
} // namespace

SpatialHash::SpatialHash(float cellSize)
    : _cellSize(cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 4.0f), _inverseCellSize(1.0f / _cellSize),
      _table(size_t(1) << InitialTableBits, 0), _shift(64 - InitialTableBits) {}

int SpatialHash::CellCoordinate(float v) const {
    float c = std::floor(v * _inverseCellSize);
    return int(std::clamp(c, -CoordinateLimit, CoordinateLimit));
}

SpatialHash::Range SpatialHash::RangeOf(const Bounds& bounds, bool& oversized) const {
    const bool finite = std::isfinite(bounds.Min.x) && std::isfinite(bounds.Min.z) && std::isfinite(bounds.Max.x) &&
                        std::isfinite(bounds.Max.z);
    if (!finite) {
        oversized = true;
        return {};
    }
    Range r{CellCoordinate(bounds.Min.x), CellCoordinate(bounds.Min.z), CellCoordinate(bounds.Max.x),
            CellCoordinate(bounds.Max.z)};
    oversized = r.Columns() > MaxColumnsPerItem;
    return r;
}

bool SpatialHash::Contains(int item) const {
    return item >= 0 && size_t(item) < _items.size() && _items[size_t(item)].Present;
}

void SpatialHash::Set(int item, const Bounds& bounds) {
    if (item < 0)
        return;
    if (size_t(item) >= _items.size())
        _items.resize(size_t(item) + 1);
    bool oversized = false;
    Range range = RangeOf(bounds, oversized);
    if (oversized)
        range = {};
    ItemRecord& record = _items[size_t(item)];
    if (record.Present && record.Oversized == oversized && record.Cells == range)
        return;
    if (record.Present)
        Remove(item);
    ItemRecord& fresh = _items[size_t(item)];
    fresh.Present = true;
    fresh.Oversized = oversized;
    fresh.Cells = range;
    ++_itemCount;
    if (oversized) {
        fresh.OversizedIndex = int(_oversized.size());
        _oversized.push_back(item);
    } else {
        AddToCells(item, range);
    }
}

void SpatialHash::Remove(int item) {
    if (!Contains(item))
        return;
    ItemRecord& record = _items[size_t(item)];
    if (record.Oversized) {
        const int last = _oversized.back();
        _oversized[size_t(record.OversizedIndex)] = last;
        _items[size_t(last)].OversizedIndex = record.OversizedIndex;
        _oversized.pop_back();
        record.OversizedIndex = -1;
    } else {
        RemoveFromCells(item, record.Cells);
    }
    record.Present = false;
    --_itemCount;
}

void SpatialHash::AddToCells(int item, const Range& range) {
    for (int x = range.MinX; x <= range.MaxX; ++x)
        for (int z = range.MinZ; z <= range.MaxZ; ++z)
            _buckets[size_t(FindOrAddBucket(KeyOf(x, z)))].Items.push_back(item);
}

void SpatialHash::RemoveFromCells(int item, const Range& range) {
    for (int x = range.MinX; x <= range.MaxX; ++x)
        for (int z = range.MinZ; z <= range.MaxZ; ++z) {
            const uint64_t key = KeyOf(x, z);
            const int index = FindBucket(key);
            if (index < 0)
                continue;
            std::vector<int>& items = _buckets[size_t(index)].Items;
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

int SpatialHash::FindBucket(uint64_t key) const {
    const size_t mask = _table.size() - 1;
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        const int entry = _table[slot];
        if (entry == 0)
            return -1;
        if (_buckets[size_t(entry - 1)].Key == key)
            return entry - 1;
    }
}

int SpatialHash::FindOrAddBucket(uint64_t key) {
    if (int found = FindBucket(key); found >= 0)
        return found;
    if (size_t(_usedBuckets + 1) * 2 > _table.size())
        Grow();
    int index;
    if (!_freeBuckets.empty()) {
        index = _freeBuckets.back();
        _freeBuckets.pop_back();
    } else {
        index = int(_buckets.size());
        _buckets.emplace_back();
    }
    _buckets[size_t(index)].Key = key;
    const size_t mask = _table.size() - 1;
    size_t slot = SlotOf(key);
    while (_table[slot] != 0)
        slot = (slot + 1) & mask;
    _table[slot] = index + 1;
    ++_usedBuckets;
    return index;
}

void SpatialHash::EraseBucket(uint64_t key) {
    const size_t mask = _table.size() - 1;
    size_t slot = SlotOf(key);
    while (_table[slot] != 0 && _buckets[size_t(_table[slot] - 1)].Key != key)
        slot = (slot + 1) & mask;
    if (_table[slot] == 0)
        return;
    const int index = _table[slot] - 1;
    _buckets[size_t(index)].Items.clear();
    _freeBuckets.push_back(index);
    --_usedBuckets;
    // Backward-shift deletion: pull later entries of the probe run into the hole so lookups
    // never stop early at it.
    size_t hole = slot;
    for (size_t next = (hole + 1) & mask; _table[next] != 0; next = (next + 1) & mask) {
        const size_t home = SlotOf(_buckets[size_t(_table[next] - 1)].Key);
        const bool movable = ((next - home) & mask) >= ((next - hole) & mask);
        if (movable) {
            _table[hole] = _table[next];
            hole = next;
        }
    }
    _table[hole] = 0;
}

void SpatialHash::Grow() {
    std::vector<int> old = std::move(_table);
    _table.assign(old.size() * 2, 0);
    --_shift;
    const size_t mask = _table.size() - 1;
    for (int entry : old) {
        if (entry == 0)
            continue;
        size_t slot = SlotOf(_buckets[size_t(entry - 1)].Key);
        while (_table[slot] != 0)
            slot = (slot + 1) & mask;
        _table[slot] = entry;
    }
}

} // namespace Physics
