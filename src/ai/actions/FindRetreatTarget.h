#pragma once

#include "ai/graph/AiAction.h"
#include "platform/core/Routine.h"

#include <memory>

namespace AI {

class IMatchState;

class IsReadyForRetreat;

// Sends the bot away from its enemy, kept inside the zone, and makes it peaceful for a moment.
class FindRetreatTarget : public AiAction {
public:
    // How far inside the zone edge the retreat point stays.
    static constexpr float ZoneEdgeMargin = 3.5f;

    FindRetreatTarget(std::shared_ptr<const IMatchState> br, float retreatDistance,
                      IsReadyForRetreat& retreatReadyChecker, float nonAggressiveTime)
        : _br(std::move(br)), _retreatDistance(retreatDistance), _retreatReadyChecker(&retreatReadyChecker),
          _timer(nonAggressiveTime) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}

private:
    // Not stopped on exit: it always runs out unless the controller stops all its routines.
    Core::Routine NonAggressiveTimer(AiInput& ai);

    std::shared_ptr<const IMatchState> _br;
    float _retreatDistance;
    IsReadyForRetreat* _retreatReadyChecker;
    float _timer;
    bool _wasAggressive = false;
};

} // namespace AI
