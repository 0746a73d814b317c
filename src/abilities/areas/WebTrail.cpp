#include "abilities/areas/WebTrail.h"

#include "abilities/areas/AreaContact.h"
#include "abilities/areas/Disabler.h"
#include "abilities/changers/Web.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"
#include "platform/core/World.h"

namespace Abilities {

namespace {
constexpr float MainCooldownPerUse = 0.5f;
}

void WebTrail::Awake() {
    _webRespawnTimer = WebSpawnPeriod;
    _webPool.Build(*this, "WebPool", WebTemplate.Get(), PoolSize,
                   [this](Physics::Collider& intruder) { OnWebTriggered(intruder); });
}

void WebTrail::OnDestroy() { _webPool.DestroyAll(); }

void WebTrail::PerformAction(Characters::Character& user) {
    if (CurrentCooldown() > 0.0f)
        return;
    SetCurrentCooldown(Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerUse);
    if (!_user)
        _user = user;
    _startTime = GetWorld().Clock().Now();
    StopRoutine(_spawnWebRoutine);
    _spawnWebRoutine = StartRoutine(SpawnRoutine());
}

Core::Routine WebTrail::SpawnRoutine() {
    while (TrailPool::StillSpawning(GetWorld(), _startTime, AbilityDuration) && _webPool.SpawnNext())
        co_await Core::WaitForSeconds(_webRespawnTimer);
}

void WebTrail::OnWebTriggered(Physics::Collider& intruder) {
    ApplyAreaDebuff(intruder, _user.Get(), WebDebuff.Get(), [this](Web& debuff) { WebInit(debuff); });
}

void WebTrail::WebInit(Web& debuff) { debuff.SpeedDevider = SpeedDevider; }

bool WebTrail::TryCastActionFromAI(IAiActionContext&, int& priority) {
    priority = 0;
    return true;
}

void WebTrail::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    ActiveAbility::CopyDesignerFields(source, context);
    const auto& s = static_cast<const WebTrail&>(source);
    AbilityDuration = s.AbilityDuration;
    WebTemplate = context.Map(s.WebTemplate);
    PoolSize = s.PoolSize;
    WebSpawnPeriod = s.WebSpawnPeriod;
    WebDebuff = context.Map(s.WebDebuff);
    SpeedDevider = s.SpeedDevider;
}

} // namespace Abilities
