#pragma once

#include "ai/graph/AiCondition.h"
#include "platform/core/Vector3.h"

#include <memory>

namespace AI {

class IMatchState;

// Whether the bot is within the zone's minimal radius of the zone centre the condition was
// built with.
class IsInZoneCenter : public AiCondition {
public:
    IsInZoneCenter(bool desired, std::shared_ptr<const IMatchState> battleRoyale);

    std::string ToString() const override { return Describe("In zone center", "Not in zone center"); }
    bool Check(AiInput& ai) override;

private:
    std::shared_ptr<const IMatchState> _br;
    Core::Vector3 _circleCenter;
};

} // namespace AI
