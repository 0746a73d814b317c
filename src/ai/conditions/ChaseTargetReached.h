#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the chase has reached the end of its path.
class ChaseTargetReached : public AiCondition {
public:
    explicit ChaseTargetReached(bool desired) : AiCondition(desired) {}

    std::string ToString() const override { return Describe("Chase target reached", "Chase target not reached"); }
    bool Check(AiInput& ai) override;
};

} // namespace AI
