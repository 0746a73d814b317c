/*
 * Copies the engine's visibility callbacks into the controller's Visible flag, doing nothing once
 * the controller is gone.
 */
#include "ai/senses/VisibilityObserver.h"

#include "ai/AiInput.h"

namespace AI {

void VisibilityObserver::OnBecameVisible() {
    if (AiInput* ai = _ai.Get())
        ai->Visible = true;
}

void VisibilityObserver::OnBecameInvisible() {
    if (AiInput* ai = _ai.Get())
        ai->Visible = false;
}

} // namespace AI
