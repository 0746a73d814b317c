#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace UI {

class ToggleGroup;

// An on/off switch. OnValueChanged is raised only when the state actually changes. In a
// group, switching one toggle on switches the group's other toggles off (notifying them the
// same way the first was).
class Toggle : public Selectable {
public:
    bool _isOn = false;
    Core::Ref<ToggleGroup> _group;

    Core::Event<Toggle, bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The user's press: flips the toggle, unless it is not interactable or it is the one toggle
    // on in a group that must keep one on. True when it flipped.
    bool Click();

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Selectable::DesignerFields(), Core::Field("_isOn", &Toggle::_isOn),
                            Core::Field("_group", &Toggle::_group));
    }

private:
    void Set(bool on, bool notify);
};

} // namespace UI
