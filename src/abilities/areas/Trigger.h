#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Physics {
class Collider;
}

namespace Abilities {

// Reports the contacts of its object's trigger volume as events, so abilities can listen to
// volumes on other objects.
class Trigger : public Core::Component {
public:
    Core::Event<Trigger, Physics::Collider&> OnEnterEvent;
    Core::Event<Trigger, Physics::Collider&> OnExitEvent;

    void OnTriggerEnter(Physics::Collider& other) override { OnEnterEvent.Invoke(other); }
    void OnTriggerExit(Physics::Collider& other) override { OnExitEvent.Invoke(other); }
};

} // namespace Abilities
