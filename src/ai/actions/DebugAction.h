#pragma once

#include "ai/graph/AiAction.h"
#include "ai/graph/CallTime.h"

#include <string>

namespace AI {

// Writes a fixed message to the log in the hook its call time names: type 0 as information,
// 1 as a warning, 2 as an error; any other type writes nothing.
class DebugAction : public AiAction {
public:
    DebugAction(CallTime callTime, std::string message, int messageType)
        : _callTime(callTime), _message(std::move(message)), _messageType(messageType) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& ai) override;
    void OnStateExit(AiInput& ai) override;
    void Message() const;

private:
    CallTime _callTime;
    std::string _message;
    int _messageType;
};

} // namespace AI
