#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace UI {

class Toggle;

// Makes its toggles exclusive: at most one of them on. Without AllowSwitchOff the user cannot
// switch the one that is on off again (the game still can).
class ToggleGroup : public Core::Component {
public:
    bool _allowSwitchOff = false;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The group's live toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    // Switches every toggle of the group off (notifying them), as when the game clears a choice.
    void SetAllTogglesOff();

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_allowSwitchOff", &ToggleGroup::_allowSwitchOff));
    }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void SwitchOthersOff(Toggle& keep, bool notify);

    std::vector<Core::Ref<Toggle>> _toggles;
};

} // namespace UI
