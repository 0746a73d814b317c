#pragma once

#include "ai/graph/AiAction.h"
#include "ai/graph/CallTime.h"

namespace AI {

// Drops the controller's active entity target in the hook its call time names.
class ClearActiveEntityTarget : public AiAction {
public:
    explicit ClearActiveEntityTarget(CallTime callTime) : _callTime(callTime) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& ai) override;
    void OnStateExit(AiInput& ai) override;

private:
    void Perform(AiInput& ai);
    CallTime _callTime;
};

} // namespace AI
