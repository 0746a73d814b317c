#pragma once

#include "ai/graph/AiAction.h"

#include <memory>

namespace AI {

class IMatchState;

// On entry, moves the controller's active point to a random spot of the map kept inside the
// square around the zone centre, inset by the offset (a square, not the zone's circle).
class ResetCurrentPOIPos : public AiAction {
public:
    ResetCurrentPOIPos(std::shared_ptr<const IMatchState> battleRoyale, float offset)
        : _battleRoyale(std::move(battleRoyale)), _offset(offset) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}

    // Below the lower bound gives the lower bound, else above the upper gives the upper; this
    // order decides when a zone smaller than the offset makes the bounds cross.
    static float ClampLowerFirst(float value, float lower, float upper);

private:
    std::shared_ptr<const IMatchState> _battleRoyale;
    float _offset;
};

} // namespace AI
