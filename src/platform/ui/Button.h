#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace UI {

// A push button. The client calls Click when the user presses it.
class Button : public Selectable {
public:
    Core::Event<Button> OnClick;

    // Raises OnClick; ignored (false) unless the button is interactable now.
    bool Click();
    // Raises OnClick for a control that opens itself: no interactable check, no click feedback.
    void PerformClick() { OnClick.Invoke(); }
};

} // namespace UI
