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
class Web;

// A monster ability that leaves a trail of webs for about AbilityDuration wall-clock seconds,
// one every WebSpawnPeriod seconds, from a pool made when it is created. An enemy caught in
// one is slowed and cannot attack while it stands in webs; webs do no damage.
class WebTrail : public ActiveAbility {
public:
    float AbilityDuration = 0.0f;
    // One web area; its collider carries the tag "Web".
    Core::Ref<Disabler> WebTemplate;
    int PoolSize = 5;
    float WebSpawnPeriod = 3.0f;
    Core::Ref<Web> WebDebuff;
    float SpeedDevider = 1.0f;

    const TrailPool& Pool() const { return _webPool; }

    void PerformAction(Characters::Character& user) override;
    // Always worth it when ready: priority 0.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;
    void OnWebTriggered(Physics::Collider& intruder);
    void WebInit(Web& debuff);

    void Awake() override;
    void OnDestroy() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

private:
    Core::Routine SpawnRoutine();

    TrailPool _webPool;
    Core::DateTime _startTime;
    float _webRespawnTimer = 0.0f;
    Core::RoutineHandle _spawnWebRoutine;
    Core::Ref<Characters::Character> _user;
};

} // namespace Abilities
