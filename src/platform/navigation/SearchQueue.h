#pragma once

#include <cstdint>
#include <vector>

namespace Navigation {

// The open list of an A* search whose costs are integers and whose estimate is consistent: the
// totals it hands out never decrease, so it needs no heap. Entries of the current total wait on
// a stack with the largest cost so far on top (the deepest node first, so on open ground the
// search walks one shortest path instead of widening over all of them); later totals wait in
// radix buckets, by the highest bit in which they differ from the current total, and are
// sorted only when their total comes up. Each entry moves down a bucket at most 32 times.
//
// Entries are never lowered in place: a node reached more cheaply is pushed again, and the
// search skips the entries that no longer match its node. The order of equal entries depends
// only on the order they were pushed in. Memory is kept between searches.
class SearchQueue {
public:
    struct Entry {
        std::uint32_t Total; // cost so far plus estimate
        std::uint32_t Cost;  // cost so far
        std::uint32_t Node;
    };

    // Empties the queue; the next search's totals may start anywhere.
    void Clear();
    bool Empty() const { return _size == 0; }
    // The total must not be below the last popped one, as a consistent estimate guarantees
    // (before the first pop any total may come).
    void Push(Entry entry);
    // The smallest total, and among equal totals the largest cost so far. Not on an empty queue.
    Entry Pop();

private:
    static constexpr int BucketCount = 33;

    void Advance();
    // Files an entry of a later total into its bucket.
    void Place(Entry entry);
    void Rebase(std::uint32_t total);

    // Entries of the current total, largest cost last.
    std::vector<Entry> _level;
    std::uint32_t _levelTotal = 0;
    bool _hasLevel = false;
    bool _popped = false;
    // Bucket b holds later totals whose highest bit differing from _levelTotal is bit b - 1.
    std::vector<Entry> _buckets[BucketCount];
    // Bit b set while bucket b holds entries, so neither Clear nor Advance visits empty ones.
    std::uint64_t _used = 0;
    std::size_t _size = 0;
};

} // namespace Navigation
