#pragma once

#include "ai/graph/AiCondition.h"
#include "platform/core/Vector3.h"

#include <memory>

namespace AI {

class IMatchState;

// Whether the bot is inside the current zone grown by the offset (a negative offset shrinks
// it; never below radius 0). The centre is the zone centre when the condition was built.
class IsInCircle : public AiCondition {
public:
    IsInCircle(bool desired, std::shared_ptr<const IMatchState> battleRoyale, float offset);

    std::string ToString() const override { return Describe("Inside circle", "Outside circle"); }
    bool Check(AiInput& ai) override;

private:
    std::shared_ptr<const IMatchState> _br;
    Core::Vector3 _circleCenter;
    float _offset;
};

} // namespace AI
