#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Holds always (with Desired false: never).
class AlwaysTrue : public AiCondition {
public:
    explicit AlwaysTrue(bool desired) : AiCondition(desired) {}

    std::string ToString() const override { return Describe("Always true", "Always false"); }
    bool Check(AiInput& ai) override;
};

} // namespace AI
