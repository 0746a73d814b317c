/*
 * The three hooks each compare the call time with their own, so one object turns the body in just
 * one of them, through the shared Rotate.
 */
#include "ai/actions/RotateToTarget.h"

#include "ai/AiInput.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/Transform.h"

namespace AI {

void RotateToTarget::OnStateEnter(AiInput& ai) {
    if (_callTime == CallTime::OnEnterState)
        Rotate(ai);
}

void RotateToTarget::OnState(AiInput& ai) {
    if (_callTime == CallTime::OnState)
        Rotate(ai);
}

void RotateToTarget::OnStateExit(AiInput& ai) {
    if (_callTime == CallTime::OnExitState)
        Rotate(ai);
}

void RotateToTarget::Rotate(AiInput& ai) {
    Characters::Character* top = nullptr;
    if (!ai.AgroTable().TopAgroExist(top))
        return;
    Characters::Character& self = ai.Character();
    _relativePos = top->GetTransform().Position() - self.GetTransform().Position();
    // Without the height difference the body stays upright when the target stands higher or lower.
    _relativePos.y = 0.0f;
    _rotation = Core::Quaternion::LookRotation(_relativePos, Core::Vector3::Up());
    // Positions come from the characters' own transforms, but the turn goes to the current body's
    // transform.
    self.Control->CurrentBodyTransf().SetRotation(_rotation);
}

} // namespace AI
