/*
 * Tracks the toggles that have joined and switches the others off when one goes on. Toggle drives
 * it, registering on enable and unregistering on disable. The entries are references, checked for
 * a destroyed toggle before use.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace UI {

void ToggleGroup::Register(Toggle& toggle) {
    // Removing first prevents duplicates; a toggle that registers again moves to the end.
    Unregister(toggle);
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Core::Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : _toggles)
        if (Toggle* t = ref.Get(); t && t->IsOn())
            on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    // A copy: listeners may change the group while it is walked.
    std::vector<Core::Ref<Toggle>> toggles = _toggles;
    for (const auto& ref : toggles)
        if (Toggle* t = ref.Get())
            t->SetIsOn(false);
}

void ToggleGroup::SwitchOthersOff(Toggle& keep, bool notify) {
    std::vector<Core::Ref<Toggle>> toggles = _toggles;
    for (const auto& ref : toggles) {
        // Looked up at each step, as an earlier toggle's listener may have destroyed this one.
        Toggle* t = ref.Get();
        if (!t || t == &keep)
            continue;
        // This cannot recurse into the group, because Toggle::Set calls back only when switching
        // on.
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

} // namespace UI
