/*
 * Stores named bools and triggers and logs each write with its frame number in a fixed-size ring.
 * The ring holds pointers to the maps' own keys, so an entry must stay in its map as long as the
 * history may name it. History copies the names out, oldest first.
 */
#include "platform/media/Animator.h"

#include "platform/core/World.h"

namespace Media {

void Animator::SetBool(const std::string& name, bool value) {
    // A character writes the same bool every step: the last one written is tried first.
    if (_lastBool == _bools.end() || _lastBool->first != name)
        _lastBool = _bools.try_emplace(name).first;
    _lastBool->second = value;
    // Passes the map's key, not the argument, because Record keeps the address.
    Record(_lastBool->first, AnimatorCall::SetBool, value);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    auto it = _triggers.try_emplace(name).first;
    it->second = true;
    Record(it->first, AnimatorCall::SetTrigger, true);
}

void Animator::ResetTrigger(const std::string& name) {
    // A trigger never set gets its (cleared) entry too: the history needs a name to point at.
    auto it = _triggers.try_emplace(name).first;
    it->second = false;
    Record(it->first, AnimatorCall::ResetTrigger, false);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

// Reads and clears in one go, so a set trigger is answered once; this is not logged.
bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = _triggers.find(name);
    if (it == _triggers.end() || !it->second)
        return false;
    it->second = false;
    return true;
}

void Animator::Record(const std::string& storedName, AnimatorCall call, bool value) {
    // When full, the slot wraps onto the oldest write: with start 3 it is 3 + HistoryCapacity,
    // thus 3 again, and the start moves on to the next.
    size_t slot = _historyStart + _historyCount;
    if (_historyCount == HistoryCapacity)
        _historyStart = (_historyStart + 1) % HistoryCapacity; // the oldest gives way
    else
        ++_historyCount;
    _history[slot % HistoryCapacity] = {&storedName, call, value, GetWorld().GetTime().FrameCount()};
}

std::vector<AnimatorEntry> Animator::History() const {
    std::vector<AnimatorEntry> entries;
    entries.reserve(_historyCount);
    for (size_t i = 0; i < _historyCount; ++i) {
        const Write& w = _history[(_historyStart + i) % HistoryCapacity];
        entries.push_back({*w.Name, w.Call, w.Value, w.Frame});
    }
    return entries;
}

} // namespace Media
