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
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

private:
    // The body the ring follows; follows the new one after every swap.
    Core::Ref<Core::GameObject> _target;
};

} // namespace Characters
