/*
 * Resets the controller's active entity target from one of the three state hooks. Each hook
 * compares the call time, fixed at construction, with its own value before it calls Perform.
 */
#include "ai/actions/ClearActiveEntityTarget.h"

#include "ai/AiInput.h"

namespace AI {

void ClearActiveEntityTarget::OnStateEnter(AiInput& ai) {
    if (_callTime == CallTime::OnEnterState)
        Perform(ai);
}

void ClearActiveEntityTarget::OnState(AiInput& ai) {
    if (_callTime == CallTime::OnState)
        Perform(ai);
}

void ClearActiveEntityTarget::OnStateExit(AiInput& ai) {
    if (_callTime == CallTime::OnExitState)
        Perform(ai);
}

void ClearActiveEntityTarget::Perform(AiInput& ai) { ai.ActiveEntityTarget.reset(); }

} // namespace AI
