/*
 * On each fixed step, turns its object to the rotation of the followed character's current body
 * model; without a body the rotation stays as it is.
 */
#include "menu/CopyRotation.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Transform.h"

namespace Menu {

void CopyRotation::FixedUpdate() {
    if (const Characters::BodyControl* body = _body.Get())
        GetTransform().SetRotation(body->CurrentBodyTransf().Rotation());
}

void CopyRotation::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    _body = context.Map(static_cast<const CopyRotation&>(source)._body);
}

} // namespace Menu
