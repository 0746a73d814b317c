/*
 * Moves the rig's own transform first, then copies it into a pose and shakes only that copy, so
 * the shake never builds up from frame to frame.
 */
#include "platform/media/VirtualCamera.h"

#include "platform/core/Transform.h"
#include "platform/media/CameraNoise.h"

namespace Media {

CameraPose VirtualCamera::Evaluate(float deltaSeconds) {
    Core::Transform& self = GetTransform();
    if (Core::GameObject* follow = Follow.Get())
        self.SetPosition(follow->GetTransform().Position() + _followOffset);
    if (Core::GameObject* target = LookAt.Get()) {
        // Measured after the follow step, so the aim starts from this frame's position.
        Core::Vector3 toTarget = target->GetTransform().Position() - self.Position();
        // Standing on the target leaves the turn as it was rather than snapping to +z.
        if (toTarget.SqrMagnitude() > 1e-10f)
            self.SetRotation(Core::Quaternion::LookRotation(toTarget));
    }
    CameraPose pose{self.Position(), self.Rotation(), _fieldOfView};
    CameraNoise* noise = GetComponent<CameraNoise>();
    if (noise && noise->IsActiveAndEnabled()) {
        noise->Advance(deltaSeconds);
        // The rotation turns the offset from the camera's axes into world axes, whichever way the
        // rig faces.
        pose.Position += pose.Rotation * noise->Offset();
    }
    return pose;
}

} // namespace Media
