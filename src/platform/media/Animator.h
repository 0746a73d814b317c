#pragma once

#include "platform/core/Component.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Media {

enum class AnimatorCall { SetBool, SetTrigger, ResetTrigger };

// One parameter write, as the history records it.
struct AnimatorEntry {
    std::string Name;
    AnimatorCall Call = AnimatorCall::SetBool;
    bool Value = false; // the bool written; true for SetTrigger, false for ResetTrigger
    int Frame = 0;      // the world's frame count when it was written
    bool operator==(const AnimatorEntry&) const = default;
};

// Animation parameters the game writes and the client plays: bools hold until changed,
// triggers stay set until the client consumes them (or the game resets them). Every write is
// kept in a short history so tests and the client can see what happened, in order.
class Animator : public Core::Component {
public:
    // The history keeps this many of the most recent writes.
    static constexpr size_t HistoryCapacity = 64;

    // Which animation set the client plays for this body.
    std::string _controller;

    void SetBool(const std::string& name, bool value);
    // False for a parameter that was never set.
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // For the client: true (and the trigger cleared) when the trigger was set.
    bool ConsumeTrigger(const std::string& name);

    const std::map<std::string, bool>& Bools() const { return _bools; }
    // The kept writes, oldest first.
    std::vector<AnimatorEntry> History() const;
    void ClearHistory() { _historyCount = 0; }

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_controller", &Animator::_controller)); }

private:
    // A write as kept: the name is the parameter's key in its map, which lives as long as
    // the animator (parameters are never removed), so a write copies no string.
    struct Write {
        const std::string* Name = nullptr;
        AnimatorCall Call = AnimatorCall::SetBool;
        bool Value = false;
        int Frame = 0;
    };

    void Record(const std::string& storedName, AnimatorCall call, bool value);

    // Parameters are written every frame (a bool per character per step), so their storage
    // is kept once made: a cleared trigger keeps its entry (false), and the history is a ring
    // that overwrites its oldest write.
    std::map<std::string, bool> _bools;
    std::map<std::string, bool>::iterator _lastBool = _bools.end();
    std::map<std::string, bool> _triggers;
    std::array<Write, HistoryCapacity> _history{};
    size_t _historyStart = 0; // the oldest kept write
    size_t _historyCount = 0;
};

} // namespace Media
