#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the bot may fight (the retreat makes it peaceful for a while).
class IsAggressive : public AiCondition {
public:
    explicit IsAggressive(bool desired) : AiCondition(desired) {}

    std::string ToString() const override { return Describe("Is aggressive", "Is not aggressive"); }
    bool Check(AiInput& ai) override;
};

} // namespace AI
