#include "abilities/areas/Disabler.h"

#include "platform/core/CloneContext.h"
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

void Disabler::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const Disabler&>(source);
    Timer = s.Timer;
    DestroyInsted = s.DestroyInsted;
}

} // namespace Abilities
