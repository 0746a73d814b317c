#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Core {
class Transform;
}

namespace Abilities {

// Gives an effect object a lifetime: each time the object is switched on it switches itself
// off again Timer seconds later (or is destroyed, with DestroyInsted). Switching on an object
// that is already on keeps the running timer.
class Disabler : public Core::Component {
public:
    float Timer = 1.0f;
    // Destroy the object instead of switching it off (then OnDeactivate is not raised).
    bool DestroyInsted = false;
    // Just before the timer switches the object off.
    Core::Event<Disabler, Core::Transform&> OnDeactivate;

    void OnEnable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Timer", &Disabler::Timer),
                            Core::Field("DestroyInsted", &Disabler::DestroyInsted));
    }

private:
    Core::Routine TimerR();
};

} // namespace Abilities
