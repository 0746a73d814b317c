#pragma once

#include "ai/senses/IMatchState.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Core {
class Component;
class Transform;
} // namespace Core
namespace Progression {
class ValuesBalancer;
}

namespace Modes {

// The battle-royale match state of one stage: where the safe zone is and how big, the stage
// and map, and how many contestants are left. The mode owns it (through a shared pointer, so
// bots that read it never outlive it) and the zone damage, the zone display, the pickup
// spawner and the bots (through AI::IMatchState) read it.
class BRState : public AI::IMatchState {
public:
    // 1-based stage of the battle.
    int Stage = 1;
    int ActiveMapID = 0;
    // Centre of the safe zone, y = 0.
    Core::Vector3 ZoneCenter;
    float CurrentZoneRadius = 0.0f;
    // Deaths in this stage, real and simulated.
    int GlobalKillsCount = 0;
    // The number of contestants the alive counter starts from.
    int _startingAlivesCount = 0;

    // The mode's own values: minimalZoneRadius and startingZoneRadius are its designer fields,
    // fixed before the scene starts.
    BRState(Core::Component& br, int stage, int activeMapID, int startingAlivesCount, float minimalZoneRadius,
            float startingZoneRadius);
    // As the mode creates it: Stage = the saved CurrentStage + 1, ActiveMapID = the saved
    // CurrentBattleMap, and the alive counter starts from EnemiesOnMapCount(Stage) + 1. The
    // balancer must link its saved values.
    BRState(Core::Component& br, const Progression::ValuesBalancer& balancer, float minimalZoneRadius,
            float startingZoneRadius);

    // The mode that owns this record; null once it is destroyed.
    Core::Component* Owner() const { return _br.Get(); }
    // The mode's transform and position (the map's centre); the origin once the mode is gone.
    Core::Transform* OwnerTransform() const;
    Core::Vector3 OwnerPosition() const;

    Core::Vector3 SafeZoneCenter() const override { return ZoneCenter; }
    float SafeZoneRadius() const override { return CurrentZoneRadius; }
    Core::Vector3 MapCenter() const override { return OwnerPosition(); }
    Core::Transform* MatchTransform() const override { return OwnerTransform(); }

    float MinimalZoneRadius() const override { return _minimalZoneRadius; }
    // Half the starting zone radius: the zone starts at about twice the map's size.
    float MapRadius() const override { return _startingZoneRadius * 0.5f; }
    int AlivesCount() const { return _startingAlivesCount - GlobalKillsCount; }

private:
    Core::Ref<Core::Component> _br;
    float _minimalZoneRadius;
    float _startingZoneRadius;
};

} // namespace Modes
