#pragma once

#include "platform/core/Component.h"

namespace UI {

// Base of the controls the user works (buttons, toggles, sliders, input fields).
class Selectable : public Core::Component {
public:
    bool _interactable = true;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // What the user may act on now: on, interactable itself, and not inside a canvas group
    // that says otherwise.
    bool IsInteractable() const;

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_interactable", &Selectable::_interactable));
    }

protected:
    Selectable() = default;
};

} // namespace UI
