#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Media {

// Where a camera following a rig stands and looks this frame.
struct CameraPose {
    Core::Vector3 Position;
    Core::Quaternion Rotation;
    float FieldOfView = 60.0f; // vertical, degrees
};

// A camera rig the game points at things: it stands at Follow's position plus the offset and
// looks at LookAt; without a target it keeps its own place or turn. A CameraNoise on the same
// object shakes it. The active camera takes the rig's pose every LateUpdate.
class VirtualCamera : public Core::Component {
public:
    Core::Ref<Core::GameObject> Follow;
    Core::Ref<Core::GameObject> LookAt;

    Core::Vector3 _followOffset{0.0f, 10.0f, -6.0f}; // from the followed object, world axes
    float _fieldOfView = 60.0f;                      // vertical, degrees

    // Moves the rig onto its targets (its own transform follows, without the shake), advances
    // its noise by deltaSeconds and returns the pose with the shake applied.
    CameraPose Evaluate(float deltaSeconds);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Follow", &VirtualCamera::Follow),
                            Core::Field("LookAt", &VirtualCamera::LookAt),
                            Core::Field("_followOffset", &VirtualCamera::_followOffset),
                            Core::Field("_fieldOfView", &VirtualCamera::_fieldOfView));
    }
};

} // namespace Media
