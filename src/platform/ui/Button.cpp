/*
 * Raises the click event, provided the button is interactable at that moment.
 */
#include "platform/ui/Button.h"

namespace UI {

bool Button::Click() {
    if (!IsInteractable())
        return false;
    OnClick.Invoke();
    return true;
}

} // namespace UI
