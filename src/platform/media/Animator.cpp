#include "platform/media/Animator.h"

#include "platform/core/World.h"

namespace Media {

void Animator::SetBool(const std::string& name, bool value) {
    _bools[name] = value;
    Record(name, AnimatorCall::SetBool, value);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    _triggers[name] = true;
    Record(name, AnimatorCall::SetTrigger, true);
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto it = _triggers.find(name); it != _triggers.end())
        it->second = false;
    Record(name, AnimatorCall::ResetTrigger, false);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = _triggers.find(name);
    if (it == _triggers.end() || !it->second)
        return false;
    it->second = false;
    return true;
}

void Animator::Record(const std::string& name, AnimatorCall call, bool value) {
    if (_history.size() == HistoryCapacity)
        _history.erase(_history.begin());
    else if (_history.capacity() < HistoryCapacity)
        _history.reserve(HistoryCapacity);
    _history.push_back({name, call, value, GetWorld().GetTime().FrameCount()});
}

void Animator::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    _controller = static_cast<const Animator&>(source)._controller;
}

} // namespace Media
