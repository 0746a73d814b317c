#include "platform/navigation/SearchQueue.h"

#include <algorithm>

namespace Navigation {

namespace {

// Four children per slot: half the depth of a binary heap, and the children of a slot share
// one or two cache lines, so a sift-down step picks the smallest without branching much.
constexpr std::uint32_t Arity = 4;

} // namespace

void SearchQueue::Clear() {
    _stack.clear();
    _heap.clear();
    _waiting.clear();
    _waitingMin = NoKey;
    _popped = false;
}

void SearchQueue::SiftInWaiting() {
    for (const HeapEntry& entry : _waiting) {
        _heap.push_back(entry);
        SiftUp(entry);
    }
    _waiting.clear();
    _waitingMin = NoKey;
}

SearchQueue::Entry SearchQueue::PopHeap() {
    SiftInWaiting();
    const HeapEntry first = _heap.front();
    const HeapEntry last = _heap.back();
    _heap.pop_back();
    if (!_heap.empty())
        SiftDown(last);
    const Entry top{static_cast<std::uint32_t>(first.Key >> 32), 0xFFFFFFFFu - static_cast<std::uint32_t>(first.Key),
                    first.Node};
    _lastTotal = top.Total;
    _popped = true;
    return top;
}

// Moves the entry from the last slot towards the root until its parent orders before it.
void SearchQueue::SiftUp(HeapEntry entry) {
    HeapEntry* heap = _heap.data();
    auto slot = static_cast<std::uint32_t>(_heap.size() - 1);
    while (slot > 0) {
        const std::uint32_t parent = (slot - 1) / Arity;
        if (heap[parent].Key <= entry.Key)
            break;
        heap[slot] = heap[parent];
        slot = parent;
    }
    heap[slot] = entry;
}

// Places the entry at the root and moves it down until no child orders before it.
void SearchQueue::SiftDown(HeapEntry entry) {
    HeapEntry* heap = _heap.data();
    const auto size = static_cast<std::uint32_t>(_heap.size());
    std::uint32_t slot = 0;
    for (;;) {
        const std::uint32_t first = slot * Arity + 1;
        if (first >= size)
            break;
        const std::uint32_t end = std::min(first + Arity, size);
        std::uint32_t best = first;
        std::uint64_t bestKey = heap[first].Key;
        for (std::uint32_t child = first + 1; child < end; ++child) {
            const std::uint64_t key = heap[child].Key;
            best = key < bestKey ? child : best;
            bestKey = key < bestKey ? key : bestKey;
        }
        if (entry.Key <= bestKey)
            break;
        heap[slot] = heap[best];
        slot = best;
    }
    heap[slot] = entry;
}

} // namespace Navigation
