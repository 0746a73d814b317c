/*
 * Runs a coroutine from OnEnable that waits Timer seconds and then ends the object's time;
 * TrailPool listens to OnDeactivate to take its areas back.
 */
#include "abilities/areas/Disabler.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Abilities {

void Disabler::OnEnable() { StartRoutine(TimerR()); }

Core::Routine Disabler::TimerR() {
    co_await Core::WaitForSeconds(Timer);
    if (DestroyInsted) {
        GetWorld().Destroy(GetGameObject());
        co_return;
    }
    OnDeactivate.Invoke(GetTransform());
    GetGameObject().SetActive(false);
}

} // namespace Abilities
