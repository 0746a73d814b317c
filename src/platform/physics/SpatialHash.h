#pragma once

#include "platform/physics/Geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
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
    static_assert((LevelRatio & (LevelRatio - 1)) == 0, "a level's columns come from the finest ones by a shift");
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
    // The same, for callers that often visit the same columns in a row (probes scanning a grid):
    // while nothing was set or removed since, the items met last time are met again, in the same
    // order, without walking the columns.
    template <typename F> void VisitRepeated(const Bounds& bounds, F&& visit) const;

private:
    struct Range {
        int MinX = 0;
        int MinZ = 0;
        int MaxX = -1;
        int MaxZ = -1;
        bool operator==(const Range&) const = default;
        long long Columns() const { return (long long)(MaxX - MinX + 1) * (long long)(MaxZ - MinZ + 1); }
        bool Narrow() const { return MaxX - MinX < 2 && MaxZ - MinZ < 2; }
        // The same columns in the grid that many levels up (rounded down, as cell coordinates are).
        Range Up(int levels) const {
            const int shift = levels * std::countr_zero(unsigned(LevelRatio));
            return {MinX >> shift, MinZ >> shift, MaxX >> shift, MaxZ >> shift};
        }
    };
    struct Bucket {
        uint64_t Key = 0;
        std::vector<int> Items;
    };
    // One grid: its columns in a hash table with open addressing and linear probing.
    struct Grid {
        explicit Grid(float cellSize);
        float CellSize;
        std::vector<int> Table; // bucket index + 1, or 0 for an empty slot
        int Shift;
        std::vector<Bucket> Buckets;
        std::vector<int> FreeBuckets;
        int UsedBuckets = 0;

        size_t SlotOf(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> Shift); }
        int FindBucket(uint64_t key) const {
            const size_t mask = Table.size() - 1;
            for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
                const int entry = Table[slot];
                if (entry == 0)
                    return -1;
                if (Buckets[size_t(entry - 1)].Key == key)
                    return entry - 1;
            }
        }
        int FindOrAddBucket(uint64_t key);
        void EraseBucket(uint64_t key);
        void Grow();
        void Add(int item, const Range& range);
        void Remove(int item, const Range& range);
        template <typename F> bool Visit(const Range& range, F& visit) const;
    };
    struct ItemRecord {
        Range Cells;
        bool Present = false;
        int Level = -1; // -1: oversized
        int OversizedIndex = -1;
    };

    template <typename F> static bool Meet(F& visit, int item);
    static uint64_t KeyOf(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z)); }
    static bool Finite(const Bounds& bounds) {
        return std::isfinite(bounds.Min.x) && std::isfinite(bounds.Min.z) && std::isfinite(bounds.Max.x) &&
               std::isfinite(bounds.Max.z);
    }
    // Columns the (finite) bounds cover in the finest grid; every other grid's follow by Range::Up.
    Range FinestRange(const Bounds& bounds) const {
        return {CellCoordinate(bounds.Min.x), CellCoordinate(bounds.Min.z), CellCoordinate(bounds.Max.x),
                CellCoordinate(bounds.Max.z)};
    }
    int CellCoordinate(float v) const {
        // Rounded down by hand: without SSE4.1 std::floor is a library call, and this runs for
        // every corner of every box. Kept well inside int range so ranges and their sizes never
        // overflow, in any grid.
        constexpr float Limit = 1 << 28;
        const float c = std::clamp(v * _inverseCellSize, -Limit, Limit);
        const int truncated = int(c);
        return c < float(truncated) ? truncated - 1 : truncated;
    }
    // The grid an item with these bounds belongs in, and its columns there; -1 for oversized.
    int LevelOf(const Bounds& bounds, Range& range) const;

    float _inverseCellSize;
    // The oversized items, then those of the columns in every grid.
    template <typename F> bool VisitColumns(const Range& finest, F& visit) const;

    std::vector<Grid> _grids;
    std::vector<ItemRecord> _items;
    std::vector<int> _oversized;
    int _itemCount = 0;
    uint64_t _version = 0; // bumped whenever an item goes into other columns
    // What VisitRepeated met last.
    struct RecentVisit {
        bool Valid = false;
        uint64_t Version = 0;
        Range Finest;
        std::vector<int> Items;
    };
    mutable RecentVisit _recent;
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

template <typename F> bool SpatialHash::Grid::Visit(const Range& range, F& visit) const {
    if (UsedBuckets == 0)
        return false;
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

template <typename F> bool SpatialHash::VisitColumns(const Range& finest, F& visit) const {
    for (int item : _oversized)
        if (Meet(visit, item))
            return true;
    for (int level = 0; level < LevelCount; ++level)
        if (_grids[size_t(level)].Visit(finest.Up(level), visit))
            return true;
    return false;
}

template <typename F> void SpatialHash::Visit(const Bounds& bounds, F&& visit) const {
    if (Finite(bounds)) {
        VisitColumns(FinestRange(bounds), visit);
        return;
    }
    // Everything might meet it.
    for (int item : _oversized)
        if (Meet(visit, item))
            return;
    for (const Grid& grid : _grids)
        for (const Bucket& bucket : grid.Buckets)
            for (int item : bucket.Items)
                if (Meet(visit, item))
                    return;
}

template <typename F> void SpatialHash::VisitRepeated(const Bounds& bounds, F&& visit) const {
    if (!Finite(bounds)) {
        Visit(bounds, visit);
        return;
    }
    const Range finest = FinestRange(bounds);
    if (!_recent.Valid || _recent.Version != _version || !(_recent.Finest == finest)) {
        _recent.Items.clear();
        auto note = [this](int item) { _recent.Items.push_back(item); };
        VisitColumns(finest, note);
        _recent.Valid = true;
        _recent.Version = _version;
        _recent.Finest = finest;
    }
    for (int item : _recent.Items)
        if (Meet(visit, item))
            return;
}

} // namespace Physics
