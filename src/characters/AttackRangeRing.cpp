/*
 * Turns the ring with the character's current body on each physics step.
 */
#include "characters/AttackRangeRing.h"

#include "characters/BodyControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"

namespace Characters {

void AttackRangeRing::Awake() {
    BodyControl* control = _control.Get();
    if (!control)
        return;
    // The first body is taken here and later ones by the listener below, because a swap destroys
    // the object this reference points to.
    _target = control->CurrentBodyTransf().GetGameObject();
    control->OnSwipeBody.AddListener(
        *this, [this](BodyControl& swapped) { _target = swapped.CurrentBodyTransf().GetGameObject(); });
}

void AttackRangeRing::FixedUpdate() {
    Core::GameObject* target = _target.Get();
    Core::GameObject* ring = _ring.Get();
    if (!target || !ring)
        return;
    // The ring is modelled standing up, facing backwards: lay it flat and turn it around.
    static const Core::Quaternion layFlat = Core::Quaternion::AngleAxis(90.0f, Core::Vector3::Right()) *
                                            Core::Quaternion::AngleAxis(180.0f, Core::Vector3::Forward());
    // The right factor acts first, so the ring is laid flat in its own space before the body's
    // rotation turns it.
    ring->GetTransform().SetRotation(target->GetTransform().Rotation() * layFlat);
}

} // namespace Characters
