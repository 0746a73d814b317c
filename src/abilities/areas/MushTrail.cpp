#include "abilities/areas/MushTrail.h"

#include "abilities/areas/AreaContact.h"
#include "abilities/areas/Disabler.h"
#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/SlowingDot.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"
#include "platform/core/World.h"

namespace Abilities {

namespace {
constexpr float MainCooldownPerUse = 0.5f;
}

void MushTrail::Awake() {
    _mushRespawnTimer = MushSpawnPeriod;
    _mushPool.Build(*this, "MushPool", MushTemplate.Get(), PoolSize,
                    [this](Physics::Collider& intruder) { OnMushTriggered(intruder); });
}

void MushTrail::OnDestroy() { _mushPool.DestroyAll(); }

void MushTrail::PerformAction(Characters::Character& user) {
    if (CurrentCooldown() > 0.0f)
        return;
    SetCurrentCooldown(Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerUse);
    if (!_user)
        _user = user;
    _startTime = GetWorld().Clock().Now();
    StopRoutine(_spawnMushRoutine);
    _spawnMushRoutine = StartRoutine(SpawnRoutine());
}

Core::Routine MushTrail::SpawnRoutine() {
    while (TrailPool::StillSpawning(GetWorld(), _startTime, AbilityDuration) && _mushPool.SpawnNext())
        co_await Core::WaitForSeconds(_mushRespawnTimer);
}

void MushTrail::OnMushTriggered(Physics::Collider& intruder) {
    ApplyAreaDebuff(intruder, _user.Get(), MushDebuff.Get(), [this](SlowingDot& debuff) { MushInit(debuff); });
}

void MushTrail::MushInit(SlowingDot& debuff) {
    Characters::Character* user = _user.Get();
    debuff.SpeedDevider = SpeedDevider;
    debuff.DamagePerTick = FractionOfStat(DamagePerTick, user ? static_cast<float>(user->Stats().Damage) : 0.0f);
    debuff.Sender = user;
}

bool MushTrail::TryCastActionFromAI(IAiActionContext&, int& priority) {
    priority = 0;
    return true;
}

void MushTrail::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    ActiveAbility::CopyDesignerFields(source, context);
    const auto& s = static_cast<const MushTrail&>(source);
    AbilityDuration = s.AbilityDuration;
    MushTemplate = context.Map(s.MushTemplate);
    PoolSize = s.PoolSize;
    MushSpawnPeriod = s.MushSpawnPeriod;
    MushDebuff = context.Map(s.MushDebuff);
    SpeedDevider = s.SpeedDevider;
    DamagePerTick = s.DamagePerTick;
}

} // namespace Abilities
