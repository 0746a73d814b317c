#pragma once

#include "abilities/areas/TrailPool.h"
#include "characters/actions/ActiveAbility.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"

namespace Physics {
class Collider;
}

namespace Abilities {

class Disabler;
class SlowingDot;

// A monster ability that leaves a trail of mushrooms for about AbilityDuration wall-clock
// seconds, one every MushSpawnPeriod seconds, from a pool made when it is created. An enemy
// stepping on one is slowed and hurt while it stands in mushrooms (one such slowing at a time).
class MushTrail : public ActiveAbility {
public:
    float AbilityDuration = 0.0f;
    // One mushroom area; its collider carries the tag MushDebuff names.
    Core::Ref<Disabler> MushTemplate;
    int PoolSize = 5;
    float MushSpawnPeriod = 3.0f;
    Core::Ref<SlowingDot> MushDebuff;
    float SpeedDevider = 1.0f;
    // Share of the user's damage dealt per tick, in [0, 1].
    float DamagePerTick = 0.01f;

    const TrailPool& Pool() const { return _mushPool; }

    void PerformAction(Characters::Character& user) override;
    // Always worth it when ready: priority 0.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;
    void OnMushTriggered(Physics::Collider& intruder);
    void MushInit(SlowingDot& debuff);

    void Awake() override;
    void OnDestroy() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

private:
    Core::Routine SpawnRoutine();

    TrailPool _mushPool;
    Core::DateTime _startTime;
    float _mushRespawnTimer = 0.0f;
    Core::RoutineHandle _spawnMushRoutine;
    Core::Ref<Characters::Character> _user;
};

} // namespace Abilities
