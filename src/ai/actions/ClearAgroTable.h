#pragma once

#include "ai/graph/AiAction.h"
#include "ai/graph/CallTime.h"

namespace AI {

// Empties the bot's threat table in the hook its call time names; the chase and the distance
// condition then drop their enemy target through the table's top event.
class ClearAgroTable : public AiAction {
public:
    explicit ClearAgroTable(CallTime callTime) : _callTime(callTime) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& ai) override;
    void OnStateExit(AiInput& ai) override;
    void Perform(AiInput& ai);

private:
    CallTime _callTime;
};

} // namespace AI
