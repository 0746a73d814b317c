#include "platform/ui/Button.h"

#include "platform/ui/UiFeedback.h"

namespace UI {

bool Button::Click() {
    if (!IsInteractable())
        return false;
    UiFeedback::NoteClick(GetWorld());
    OnClick.Invoke();
    return true;
}

} // namespace UI
