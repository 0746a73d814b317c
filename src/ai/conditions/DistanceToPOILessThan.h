#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the bot is closer than the distance to its active point. No active point counts as
// far away.
class DistanceToPOILessThan : public AiCondition {
public:
    DistanceToPOILessThan(bool desired, float targetDistance) : AiCondition(desired), _targetDistance(targetDistance) {}

    std::string ToString() const override { return Describe("Distance to poi less than", "Distance to poi more than"); }
    bool Check(AiInput& ai) override;

private:
    float _targetDistance;
};

} // namespace AI
