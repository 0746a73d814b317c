#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Media {

// The volume a perspective camera sees: a pyramid along the camera's +z, cut at the near and
// far distances.
class Frustum {
public:
    // verticalFieldOfView in degrees; aspect is width / height.
    Frustum(const Core::Vector3& position, const Core::Quaternion& rotation, float verticalFieldOfView, float aspect,
            float nearDistance, float farDistance);

    // True when any part of the sphere may be inside. Tested against the six planes, so a
    // sphere just outside a corner can count as inside (never the other way round).
    bool IntersectsSphere(const Core::Vector3& center, float radius) const;

private:
    Core::Vector3 _position;
    Core::Quaternion _inverseRotation;
    // Cosine and sine of the half angles: a side plane's inward test is
    // (lateral * cos - depth * sin) <= radius.
    float _cosV, _sinV, _cosH, _sinH;
    float _near, _far;
};

} // namespace Media
