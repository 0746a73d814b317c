#pragma once

#include "platform/physics/Geometry.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Physics {

// Uniform grids over the ground plane (x, z), each stored sparsely in a hash table of
// columns: a column holds the items whose bounds reach into it, whatever their height (the
// arena is flat, so columns stay short and a falling object never leaves its column). Items
// are small integer ids chosen by the owner.
//
// There are LevelCount grids, each with cells LevelRatio times as wide as the one below. An
// item goes into the finest grid in which it covers at most two columns along each axis, so a
// big item (a character's sensing sphere) sits in a few coarse columns instead of dozens of
// fine ones, and a visit meets it a few times at most, not once per fine column.
//
// Items too big even for the coarsest grid (floors, long walls), or whose bounds are not finite,
// are kept in one side list that every visit walks.
class SpatialHash {
public:
    static constexpr int LevelCount = 2;
    static constexpr int LevelRatio = 8;
    static constexpr int MaxColumnsPerItem = 64; // in the coarsest grid

    // The finest grid's cell size; 0 or less (or not a number) becomes 4 units.
    explicit SpatialHash(float cellSize = 4.0f);

    float CellSize() const { return _grids[0].CellSize; }
    int ItemCount() const { return _itemCount; }

    // Puts the item into the columns its bounds cover, or moves it there; cheap when the
    // covered columns did not change.
    void Set(int item, const Bounds& bounds);
    void Remove(int item);
    bool Contains(int item) const;

    // Calls visit(item) for the items of every column the bounds cover, in every grid, and for
    // every oversized item; a visit that returns true ends it there. An item in several of those columns is visited
    // once per column (at most four times, unless it is wider than two coarsest cells), so callers that need each item
    // once mark what they saw.
    template <typename F> void Visit(const Bounds& bounds, F&& visit) const;

private:
    struct Range {
        int MinX = 0;
        int MinZ = 0;
        int MaxX = -1;
        int MaxZ = -1;
        bool operator==(const Range&) const = default;
        long long Columns() const { return (long long)(MaxX - MinX + 1) * (long long)(MaxZ - MinZ + 1); }
        bool Narrow() const { return MaxX - MinX < 2 && MaxZ - MinZ < 2; }
    };
    struct Bucket {
        uint64_t Key = 0;
        std::vector<int> Items;
    };
    // One grid: its columns in a hash table with open addressing and linear probing.
    struct Grid {
        explicit Grid(float cellSize);
        float CellSize;
        float InverseCellSize;
        std::vector<int> Table; // bucket index + 1, or 0 for an empty slot
        int Shift;
        std::vector<Bucket> Buckets;
        std::vector<int> FreeBuckets;
        int UsedBuckets = 0;

        // Columns the (finite) bounds cover.
        Range RangeOf(const Bounds& bounds) const;
        int CellCoordinate(float v) const;
        size_t SlotOf(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> Shift); }
        int FindBucket(uint64_t key) const;
        int FindOrAddBucket(uint64_t key);
        void EraseBucket(uint64_t key);
        void Grow();
        void Add(int item, const Range& range);
        void Remove(int item, const Range& range);
        template <typename F> bool Visit(const Bounds& bounds, F& visit) const;
    };
    struct ItemRecord {
        Range Cells;
        bool Present = false;
        int Level = -1; // -1: oversized
        int OversizedIndex = -1;
    };

    template <typename F> static bool Meet(F& visit, int item);
    static uint64_t KeyOf(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z)); }
    static bool Finite(const Bounds& bounds);
    // The grid an item with these bounds belongs in, and its columns there; -1 for oversized.
    int LevelOf(const Bounds& bounds, Range& range) const;

    std::vector<Grid> _grids;
    std::vector<ItemRecord> _items;
    std::vector<int> _oversized;
    int _itemCount = 0;
};

// Calls visit; true when the visit is to end (a visitor that returns nothing never ends it).
template <typename F> bool SpatialHash::Meet(F& visit, int item) {
    if constexpr (std::is_same_v<decltype(visit(item)), bool>)
        return visit(item);
    else {
        visit(item);
        return false;
    }
}

template <typename F> bool SpatialHash::Grid::Visit(const Bounds& bounds, F& visit) const {
    if (UsedBuckets == 0)
        return false;
    const Range range = RangeOf(bounds);
    if (range.Columns() > UsedBuckets) {
        // Fewer columns exist than the box covers: walking them all is cheaper.
        for (const Bucket& bucket : Buckets)
            for (int item : bucket.Items)
                if (Meet(visit, item))
                    return true;
        return false;
    }
    for (int x = range.MinX; x <= range.MaxX; ++x)
        for (int z = range.MinZ; z <= range.MaxZ; ++z) {
            const int bucket = FindBucket(KeyOf(x, z));
            if (bucket < 0)
                continue;
            for (int item : Buckets[size_t(bucket)].Items)
                if (Meet(visit, item))
                    return true;
        }
    return false;
}

template <typename F> void SpatialHash::Visit(const Bounds& bounds, F&& visit) const {
    for (int item : _oversized)
        if (Meet(visit, item))
            return;
    if (!Finite(bounds)) {
        // Everything might meet it.
        for (const Grid& grid : _grids)
            for (const Bucket& bucket : grid.Buckets)
                for (int item : bucket.Items)
                    if (Meet(visit, item))
                        return;
        return;
    }
    for (const Grid& grid : _grids)
        if (grid.Visit(bounds, visit))
            return;
}

} // namespace Physics
