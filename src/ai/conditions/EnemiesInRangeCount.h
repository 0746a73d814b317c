#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the threat table holds more than max entries.
class EnemiesInRangeCount : public AiCondition {
public:
    EnemiesInRangeCount(bool desired, int max) : AiCondition(desired), _max(max) {}

    std::string ToString() const override { return Describe("Enemies in range count", "Enemies out of range count"); }
    bool Check(AiInput& ai) override;

private:
    int _max;
};

} // namespace AI
