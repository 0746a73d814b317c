/*
 * Decides whether the user may act on a control at this moment.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace UI {

bool Selectable::IsInteractable() const {
    // The canvas group check comes last, so it is skipped when the control's own state already
    // rules it out.
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    _interactable = static_cast<const Selectable&>(source)._interactable;
}

} // namespace UI
