#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the bot is on screen.
class IsVisible : public AiCondition {
public:
    explicit IsVisible(bool desired) : AiCondition(desired) {}

    std::string ToString() const override { return Describe("Visible", "Invisible"); }
    bool Check(AiInput& ai) override;
};

} // namespace AI
