/*
 * Runs the shared trail: Awake builds the pool, PerformAction starts a coroutine, and that
 * coroutine draws areas from the pool until the time is up or the pool is empty.
 */
#include "abilities/areas/TrailAbility.h"

#include "abilities/areas/Disabler.h"
#include "characters/Character.h"
#include "platform/core/World.h"

namespace Abilities {

namespace {
constexpr float MainCooldownPerUse = 0.5f;
}

void TrailAbility::Awake() {
    _respawnTimer = SpawnPeriod();
    _pool.Build(*this, PoolName(), AreaTemplate(), PoolSize,
                [this](Physics::Collider& intruder) { OnAreaTriggered(intruder); });
}

// Areas that are out have no parent, so they would not go with the owner's children and must be
// destroyed here.
void TrailAbility::OnDestroy() { _pool.DestroyAll(); }

void TrailAbility::PerformAction(Characters::Character& user) {
    if (CurrentCooldown() > 0.0f)
        return;
    SetCurrentCooldown(Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerUse);
    if (!_user)
        _user = user;
    _startTime = GetWorld().Clock().Now();
    // Ends a routine left from an earlier use, so that two never draw from the pool at once.
    StopRoutine(_spawnRoutine);
    _spawnRoutine = StartRoutine(SpawnRoutine());
}

Core::Routine TrailAbility::SpawnRoutine() {
    // The check comes before the wait: with duration 7 and period 3, areas appear at about 0, 3
    // and 6 s, and the check at 9 s ends the loop. A duration of 0 spawns nothing.
    while (TrailPool::StillSpawning(GetWorld(), _startTime, AbilityDuration) && _pool.SpawnNext())
        co_await Core::WaitForSeconds(_respawnTimer);
}

bool TrailAbility::TryCastActionFromAI(IAiActionContext&, int& priority) {
    priority = 0;
    return true;
}

} // namespace Abilities
