/*
 * Turns a press into a reported player action, click feedback and the OnClick event, in that
 * order.
 */
#include "platform/ui/Button.h"

#include "platform/core/PlayerActions.h"
#include "platform/ui/UiFeedback.h"

namespace UI {

bool Button::Click() {
    const Core::PlayerActions::Span span;
    // A refused press is neither reported nor given feedback.
    if (!IsInteractable())
        return false;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Click, this);
    UiFeedback::NoteClick(GetWorld());
    OnClick.Invoke();
    return true;
}

} // namespace UI
