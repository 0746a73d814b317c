/*
 * Keeps an object turned like the current body, looked up anew each fixed step so that a replaced
 * one is followed.
 */
#include "menu/CopyRotation.h"

#include "platform/core/Transform.h"

namespace Menu {

void CopyRotation::FixedUpdate() {
    if (const Characters::BodyControl* body = _body.Get())
        GetTransform().SetRotation(body->CurrentBodyTransf().Rotation());
}

} // namespace Menu
