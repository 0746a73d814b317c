#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Core {
class GameObject;
}

namespace Characters {

class BodyControl;

// Keeps the ground ring of the attack range lying flat under the body and turned with it.
class AttackRangeRing : public Core::Component {
public:
    // Designer fields.
    Core::Ref<Core::GameObject> _ring;
    Core::Ref<BodyControl> _control;

    void Awake() override;
    void FixedUpdate() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_ring", &AttackRangeRing::_ring),
                            Core::Field("_control", &AttackRangeRing::_control));
    }

private:
    // The body the ring follows; follows the new one after every swap.
    Core::Ref<Core::GameObject> _target;
};

} // namespace Characters
