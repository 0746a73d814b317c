/*
 * Logs a preset text from one of the three state hooks, with the severity chosen by number in
 * Message.
 */
#include "ai/actions/DebugAction.h"

#include "platform/core/Log.h"

namespace AI {

void DebugAction::OnStateEnter(AiInput&) {
    if (_callTime == CallTime::OnEnterState)
        Message();
}

// With this call time the text is written again on each tick that reaches the state's actions.
void DebugAction::OnState(AiInput&) {
    if (_callTime == CallTime::OnState)
        Message();
}

void DebugAction::OnStateExit(AiInput&) {
    if (_callTime == CallTime::OnExitState)
        Message();
}

void DebugAction::Message() const {
    switch (_messageType) {
    case 0:
        Core::Log::Info(_message);
        break;
    case 1:
        Core::Log::Warning(_message);
        break;
    case 2:
        Core::Log::Error(_message);
        break;
    default:
        break;
    }
}

} // namespace AI
