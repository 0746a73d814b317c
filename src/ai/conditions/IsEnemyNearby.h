#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the threat table holds anyone.
class IsEnemyNearby : public AiCondition {
public:
    explicit IsEnemyNearby(bool desired) : AiCondition(desired) {}

    std::string ToString() const override { return Describe("Enemy nearby", "No enemy nearby"); }
    bool Check(AiInput& ai) override;
};

} // namespace AI
