#pragma once

#include "ai/graph/AiAction.h"

namespace AI {

// Stands the bot still on entry.
class Idle : public AiAction {
public:
    std::string ToString() const override { return "Idle"; }
    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}
};

} // namespace AI
