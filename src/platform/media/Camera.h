#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Frustum.h"
#include "platform/media/VirtualCamera.h"

namespace Media {

// The camera the picture is taken from. Every LateUpdate it takes the pose and field of view
// of its rig (when the rig is on); the visibility system then tests renderers against its
// view. The camera enabled last is the world's active camera.
class Camera : public Core::Component {
public:
    Core::Ref<VirtualCamera> _rig;
    float _fieldOfView = 60.0f;   // vertical, degrees
    float _aspect = 16.0f / 9.0f; // width / height; the window sets its own
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;

    float FieldOfView() const { return _fieldOfView; }
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }

    // What the camera sees from where it stands now.
    Frustum ViewFrustum() const;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_rig", &Camera::_rig), Core::Field("_fieldOfView", &Camera::_fieldOfView),
                            Core::Field("_aspect", &Camera::_aspect), Core::Field("_nearClip", &Camera::_nearClip),
                            Core::Field("_farClip", &Camera::_farClip));
    }
};

} // namespace Media
