#pragma once

#include "abilities/areas/TrailPool.h"
#include "characters/actions/ActiveAbility.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"

#include <string>

namespace Physics {
class Collider;
}

namespace Abilities {

class Disabler;

// What the trail abilities share: for about AbilityDuration wall-clock seconds the user drops
// an area, one every spawn period, from a pool made when the ability is created; an enemy
// stepping into one gets the kind's debuff. A kind names its area template, spawn period and
// debuff with fields of its own. A base class only, never a component of its own.
class TrailAbility : public ActiveAbility {
public:
    float AbilityDuration = 0.0f;
    int PoolSize = 5;
    float SpeedDevider = 1.0f;

    const TrailPool& Pool() const { return _pool; }

    void PerformAction(Characters::Character& user) override;
    // Always worth it when ready: priority 0.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;

    void Awake() override;
    void OnDestroy() override;

    static constexpr auto DesignerFields() {
        return Core::Fields(
            ActiveAbility::DesignerFields(), Core::Field("AbilityDuration", &TrailAbility::AbilityDuration),
            Core::Field("PoolSize", &TrailAbility::PoolSize), Core::Field("SpeedDevider", &TrailAbility::SpeedDevider));
    }

protected:
    virtual const Disabler* AreaTemplate() const = 0;
    virtual float SpawnPeriod() const = 0;
    // The pool parent's name.
    virtual std::string PoolName() const = 0;
    // An enemy (or anyone) stepped into one of the areas.
    virtual void OnAreaTriggered(Physics::Collider& intruder) = 0;

    // Who used the trail last; none before the first use.
    Characters::Character* User() const { return _user.Get(); }

private:
    Core::Routine SpawnRoutine();

    TrailPool _pool;
    Core::DateTime _startTime;
    float _respawnTimer = 0.0f;
    Core::RoutineHandle _spawnRoutine;
    Core::Ref<Characters::Character> _user;
};

} // namespace Abilities
