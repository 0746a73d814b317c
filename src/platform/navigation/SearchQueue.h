#pragma once

#include <cstdint>
#include <vector>

namespace Navigation {

// The open list of an A* search whose costs are integers and whose estimate is consistent, so
// the totals it hands out never decrease. Order: smallest total first, and among equal totals
// the largest cost so far (the deepest node, so on open ground the search walks one shortest
// path instead of widening over all of them).
//
// Entries of the total being expanded that come from the node just popped are always the
// deepest of their total, so they go on a stack and skip the heap; a search along a good
// estimate pushes most of its entries there. The rest go to a four-way heap of 16-byte
// entries whose keys sit next to the nodes, so comparisons read nothing else. (Radix buckets
// took fewer instructions but were slower on the short searches most bots make.)
//
// A short search along a good estimate never pops its heap: it ends on the stack, and the
// heap only keeps the side cells it passed. So entries for the heap first wait in push order
// with only their smallest key known, which is all a pop from the stack must compare with;
// they are sifted in, in that order, only when the heap is popped. The heap then holds exactly
// what it would have held had each been sifted in at once, so the order of pops, ties
// included, does not depend on the wait.
//
// Entries are never lowered in place: a node reached more cheaply is pushed again, and the
// search skips the entries that no longer match its node. Memory is kept between searches.
class SearchQueue {
public:
    struct Entry {
        std::uint32_t Total; // cost so far plus estimate
        std::uint32_t Cost;  // cost so far
        std::uint32_t Node;
    };

    // Empties the queue.
    void Clear();
    bool Empty() const { return _stack.empty() && _heap.empty() && _waiting.empty(); }
    // The total must not be below the last popped one, as a consistent estimate guarantees
    // (before the first pop any total may come).
    void Push(Entry entry) {
        if (GoesOnTop(entry)) {
            _stack.push_back(entry);
            return;
        }
        const std::uint64_t key = KeyOf(entry);
        _waiting.push_back({key, entry.Node});
        _waitingMin = key < _waitingMin ? key : _waitingMin;
    }
    // The smallest total, and among equal totals the largest cost so far. Not on an empty queue.
    Entry Pop() {
        // The heap may still hold an entry of the stack's total that is deeper than the stack's top.
        if (_stack.empty() || KeyOf(_stack.back()) > HeapMin())
            return PopHeap();
        // The stack only fills after a first pop, so _popped is already set.
        const Entry top = _stack.back();
        _stack.pop_back();
        _lastTotal = top.Total;
        return top;
    }

private:
    struct HeapEntry {
        std::uint64_t Key; // total in the high half, inverted cost in the low half
        std::uint32_t Node;
    };
    static constexpr std::uint64_t NoKey = ~std::uint64_t{0};
    static std::uint64_t KeyOf(const Entry& e) {
        return (static_cast<std::uint64_t>(e.Total) << 32) | (0xFFFFFFFFu - e.Cost);
    }

    // Of the last popped total and at least as deep as the stack's top, so the stack stays
    // sorted. In a search every entry pushed from the node just popped qualifies, as that node
    // was the deepest of its total.
    bool GoesOnTop(const Entry& entry) const {
        return _popped && entry.Total == _lastTotal && (_stack.empty() || _stack.back().Cost <= entry.Cost);
    }
    // The smallest key of the heap and the waiting entries; NoKey when there are none (no key
    // of an entry is above it).
    std::uint64_t HeapMin() const {
        const std::uint64_t heapMin = _heap.empty() ? NoKey : _heap.front().Key;
        return heapMin < _waitingMin ? heapMin : _waitingMin;
    }
    Entry PopHeap();
    // Sifts the waiting entries into the heap, in the order they came.
    void SiftInWaiting();
    void SiftUp(HeapEntry entry);
    void SiftDown(HeapEntry entry);

    // Entries of the last popped total, deepest last.
    std::vector<Entry> _stack;
    std::vector<HeapEntry> _heap;
    // Entries for the heap not sifted in yet, and their smallest key.
    std::vector<HeapEntry> _waiting;
    std::uint64_t _waitingMin = NoKey;
    // The stack only takes entries of the last popped total.
    std::uint32_t _lastTotal = 0;
    bool _popped = false;
};

} // namespace Navigation
