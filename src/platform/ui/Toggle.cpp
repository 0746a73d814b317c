/*
 * Flips a switch and keeps its group in step. User presses pass the checks in Click and then join
 * direct writes in Set, which stores the state, clears the rest of the group and notifies last.
 * The group knows a toggle only while it is active and enabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/PlayerActions.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFeedback.h"

namespace UI {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn)
        return;
    _isOn = on;
    ToggleGroup* group = Group();
    if (on && group && IsActiveAndEnabled())
        group->SwitchOthersOff(*this, notify);
    // In a group, the other toggles' off events have been raised by now, so a listener here finds
    // them already off.
    if (notify)
        OnValueChanged.Invoke(on);
}

bool Toggle::Click() {
    const Core::PlayerActions::Span span;
    if (!IsInteractable())
        return false;
    ToggleGroup* group = Group();
    if (_isOn && group && !group->AllowSwitchOff())
        return false;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Click, this);
    UiFeedback::NoteClick(GetWorld());
    SetIsOn(!_isOn);
    return true;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = Group(); old && IsActiveAndEnabled())
        old->Unregister(*this);
    _group = group;
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        if (_isOn)
            group->SwitchOthersOff(*this, true);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = Group())
        group->Register(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = Group())
        group->Unregister(*this);
}

} // namespace UI
