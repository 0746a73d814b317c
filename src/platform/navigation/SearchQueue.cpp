#include "platform/navigation/SearchQueue.h"

#include <algorithm>
#include <bit>

namespace Navigation {

void SearchQueue::Clear() {
    _level.clear();
    for (std::uint64_t used = _used; used != 0; used &= used - 1)
        _buckets[std::countr_zero(used)].clear();
    _used = 0;
    _size = 0;
    _hasLevel = false;
    _popped = false;
}

// Before the first pop any total may come; the buckets are laid out afresh around a smaller one.
void SearchQueue::Rebase(std::uint32_t total) {
    std::vector<Entry> waiting;
    waiting.reserve(_size);
    waiting.insert(waiting.end(), _level.begin(), _level.end());
    for (std::uint64_t used = _used; used != 0; used &= used - 1) {
        const std::vector<Entry>& bucket = _buckets[std::countr_zero(used)];
        waiting.insert(waiting.end(), bucket.begin(), bucket.end());
    }
    Clear();
    _levelTotal = total;
    _hasLevel = true;
    for (const Entry& e : waiting)
        Push(e);
}

void SearchQueue::Push(Entry entry) {
    if (!_hasLevel) {
        _levelTotal = entry.Total;
        _hasLevel = true;
    } else if (!_popped && entry.Total < _levelTotal) {
        Rebase(entry.Total);
    }
    ++_size;
    if (entry.Total != _levelTotal) {
        Place(entry);
        return;
    }
    // A search pushes the current total only from the node it just popped, which was the
    // deepest, so the entry belongs on top; the sorted insert only guards other callers.
    if (_level.empty() || _level.back().Cost <= entry.Cost) {
        _level.push_back(entry);
        return;
    }
    const auto at = std::upper_bound(_level.begin(), _level.end(), entry.Cost,
                                     [](std::uint32_t cost, const Entry& e) { return cost < e.Cost; });
    _level.insert(at, entry);
}

void SearchQueue::Place(Entry entry) {
    const int index = std::bit_width(entry.Total ^ _levelTotal);
    _buckets[index].push_back(entry);
    _used |= std::uint64_t{1} << index;
}

SearchQueue::Entry SearchQueue::Pop() {
    _popped = true;
    if (_level.empty())
        Advance();
    const Entry top = _level.back();
    _level.pop_back();
    --_size;
    return top;
}

// Makes the smallest waiting total the current one: its bucket is the lowest non-empty one.
// Entries of that bucket with a larger total share more leading bits with the new total than
// with the old, so they drop to lower buckets; higher buckets stay where they are.
void SearchQueue::Advance() {
    const int index = std::countr_zero(_used);
    std::vector<Entry>& bucket = _buckets[index];
    std::uint32_t smallest = bucket.front().Total;
    for (const Entry& e : bucket)
        smallest = std::min(smallest, e.Total);
    _levelTotal = smallest;
    for (const Entry& e : bucket) {
        if (e.Total == smallest)
            _level.push_back(e);
        else
            Place(e);
    }
    bucket.clear();
    _used &= ~(std::uint64_t{1} << index);
    // Deepest last; equal depths by node, so the order never depends on bucket history.
    std::sort(_level.begin(), _level.end(),
              [](const Entry& a, const Entry& b) { return a.Cost < b.Cost || (a.Cost == b.Cost && a.Node > b.Node); });
}

} // namespace Navigation
