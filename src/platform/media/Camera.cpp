#include "platform/media/Camera.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/VisibilitySystem.h"

namespace Media {

Frustum Camera::ViewFrustum() const {
    const Core::Transform& t = GetTransform();
    return Frustum(t.Position(), t.Rotation(), _fieldOfView, _aspect, _nearClip, _farClip);
}

void Camera::LateUpdate() {
    VirtualCamera* rig = _rig.Get();
    if (!rig || !rig->IsActiveAndEnabled())
        return;
    // Evaluate also moves the rig and advances its shake, so two cameras sharing a rig would run
    // the shake at twice the pace.
    CameraPose pose = rig->Evaluate(GetWorld().GetTime().DeltaTime());
    GetTransform().SetPosition(pose.Position);
    GetTransform().SetRotation(pose.Rotation);
    _fieldOfView = pose.FieldOfView;
}

// The system is looked up on every call, never kept: it may go before the world does.
void Camera::OnEnable() {
    if (auto* system = VisibilitySystem::Of(GetWorld()))
        system->AddCamera(*this);
}

void Camera::OnDisable() {
    if (auto* system = VisibilitySystem::Of(GetWorld()))
        system->RemoveCamera(*this);
}

} // namespace Media
