#pragma once

#include "platform/physics/Geometry.h"

#include <cstdint>
#include <vector>

namespace Physics {

// A uniform grid over the ground plane (x, z), stored sparsely in a hash table of columns:
// each column of CellSize x CellSize holds the items whose bounds reach into it, whatever
// their height (the arena is flat, so columns stay short and a falling object never leaves
// its column). Items are small integer ids chosen by the owner.
//
// Items covering more than MaxColumnsPerItem columns (floors, long walls) are kept in one
// side list that every visit walks, so a huge collider costs one entry, not thousands.
class SpatialHash {
public:
    static constexpr int MaxColumnsPerItem = 64;

    // A cell size of 0 or less (or not a number) becomes 4 units.
    explicit SpatialHash(float cellSize = 4.0f);

    float CellSize() const { return _cellSize; }
    int ItemCount() const { return _itemCount; }

    // Puts the item into the columns its bounds cover, or moves it there; cheap when the
    // covered columns did not change.
    void Set(int item, const Bounds& bounds);
    void Remove(int item);
    bool Contains(int item) const;

    // Calls visit(item) for the items of every column the bounds cover and for every
    // oversized item. An item in several of those columns is visited once per column, so
    // callers that need each item once mark what they saw.
    template <typename F> void Visit(const Bounds& bounds, F&& visit) const;

private:
    struct Range {
        int MinX = 0;
        int MinZ = 0;
        int MaxX = -1;
        int MaxZ = -1;
        bool operator==(const Range&) const = default;
        long long Columns() const { return (long long)(MaxX - MinX + 1) * (long long)(MaxZ - MinZ + 1); }
    };
    struct ItemRecord {
        Range Cells;
        bool Present = false;
        bool Oversized = false;
        int OversizedIndex = -1;
    };
    struct Bucket {
        uint64_t Key = 0;
        std::vector<int> Items;
    };

    // Columns the bounds cover; the oversized flag is set when there are too many (or the
    // bounds are not finite).
    Range RangeOf(const Bounds& bounds, bool& oversized) const;
    int CellCoordinate(float v) const;
    static uint64_t KeyOf(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z)); }
    size_t SlotOf(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> _shift); }
    int FindBucket(uint64_t key) const;
    int FindOrAddBucket(uint64_t key);
    void EraseBucket(uint64_t key);
    void Grow();
    void AddToCells(int item, const Range& range);
    void RemoveFromCells(int item, const Range& range);

    float _cellSize;
    float _inverseCellSize;
    // Open addressing with linear probing: bucket index + 1, or 0 for an empty slot.
    std::vector<int> _table;
    int _shift;
    std::vector<Bucket> _buckets;
    std::vector<int> _freeBuckets;
    int _usedBuckets = 0;
    std::vector<ItemRecord> _items;
    std::vector<int> _oversized;
    int _itemCount = 0;
};

template <typename F> void SpatialHash::Visit(const Bounds& bounds, F&& visit) const {
    for (int item : _oversized)
        visit(item);
    bool oversized = false;
    const Range range = RangeOf(bounds, oversized);
    if (oversized || range.Columns() > _usedBuckets) {
        // Fewer columns exist than the box covers: walking them all is cheaper.
        for (const Bucket& bucket : _buckets)
            for (int item : bucket.Items)
                visit(item);
        return;
    }
    for (int x = range.MinX; x <= range.MaxX; ++x)
        for (int z = range.MinZ; z <= range.MaxZ; ++z) {
            const int bucket = FindBucket(KeyOf(x, z));
            if (bucket < 0)
                continue;
            for (int item : _buckets[size_t(bucket)].Items)
                visit(item);
        }
}

} // namespace Physics
