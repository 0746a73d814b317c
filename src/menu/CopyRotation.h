#pragma once

#include "characters/BodyControl.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Menu {

// Turns its object with a character's current body model, for effects that must face where
// the monster faces without being part of the body (the speed boost's trail, say).
class CopyRotation : public Core::Component {
public:
    // The body holder to follow; given through Init.
    Core::Ref<Characters::BodyControl> _body;

    void Init(Characters::BodyControl* body) { _body = body; }

    // Takes the body model's world rotation once a body is known.
    void FixedUpdate() override;
    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_body", &CopyRotation::_body)); }
};

} // namespace Menu
