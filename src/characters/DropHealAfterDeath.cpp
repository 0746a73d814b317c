/*
 * Rolls against the spawn chance once per DropHeal call and, on success, lets a routine wait out
 * the delay, so the pickup lands where the component is by then, not where it was at the roll.
 */
#include "characters/DropHealAfterDeath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"

namespace Characters {

void DropHealAfterDeath::DropHeal() {
    if (GetWorld().GetRandom().Value() < _spawnProbability)
        StartRoutine(SpawnLater());
}

Core::Routine DropHealAfterDeath::SpawnLater() {
    co_await Core::WaitForSeconds(SpawnDelay);
    Spawn();
}

void DropHealAfterDeath::Spawn() {
    if (Core::GameObject* heal = _healTemplate.Get())
        GetWorld().Instantiate(*heal, GetTransform().Position(), Core::Quaternion::Identity());
}

} // namespace Characters
