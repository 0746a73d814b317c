#include "platform/media/Frustum.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace Media {

Frustum::Frustum(const Core::Vector3& position, const Core::Quaternion& rotation, float verticalFieldOfView,
                 float aspect, float nearDistance, float farDistance)
    : _position(position), _inverseRotation(Core::Quaternion::Inverse(rotation)), _near(nearDistance),
      _far(farDistance) {
    float halfV = verticalFieldOfView * 0.5f * Core::Mathf::Deg2Rad;
    float halfH = std::atan(std::tan(halfV) * aspect);
    _cosV = std::cos(halfV);
    _sinV = std::sin(halfV);
    _cosH = std::cos(halfH);
    _sinH = std::sin(halfH);
}

bool Frustum::IntersectsSphere(const Core::Vector3& center, float radius) const {
    Core::Vector3 p = _inverseRotation * (center - _position);
    if (p.z < _near - radius || p.z > _far + radius)
        return false;
    return p.y * _cosV - p.z * _sinV <= radius && -p.y * _cosV - p.z * _sinV <= radius &&
           p.x * _cosH - p.z * _sinH <= radius && -p.x * _cosH - p.z * _sinH <= radius;
}

} // namespace Media
