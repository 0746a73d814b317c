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
    _triggers.insert(name);
    Record(name, AnimatorCall::SetTrigger, true);
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(name);
    Record(name, AnimatorCall::ResetTrigger, false);
}

bool Animator::IsTriggerSet(const std::string& name) const { return _triggers.count(name) != 0; }

bool Animator::ConsumeTrigger(const std::string& name) { return _triggers.erase(name) != 0; }

void Animator::Record(const std::string& name, AnimatorCall call, bool value) {
    if (_history.size() == HistoryCapacity)
        _history.pop_front();
    _history.push_back({name, call, value, GetWorld().GetTime().FrameCount()});
}

void Animator::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    _controller = static_cast<const Animator&>(source)._controller;
}

} // namespace Media
