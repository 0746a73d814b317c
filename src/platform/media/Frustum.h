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

    // IntersectsSphere's answer, and in slack how far the sphere's centre may move in the
    // view's own space before the answer could change: rounding is allowed for, so it is never
    // more than the truth; 0 or less when the sphere sits on an edge (or anything is not a
    // number).
    bool IntersectsSphere(const Core::Vector3& center, float radius, float& slack) const;

    // Bounds how far any point moves in view space from `from` to this view: by at most
    // Translation + Turn * (its distance from from's position). Infinite when the two differ
    // in more than their pose, or a rotation is not of unit length.
    struct Drift {
        float Translation;
        float Turn;
    };
    Drift DriftFrom(const Frustum& from) const;
    const Core::Vector3& Position() const { return _position; }

private:
    Core::Vector3 ToLocal(const Core::Vector3& point) const { return _inverseRotation * (point - _position); }
    bool Inside(const Core::Vector3& local, float radius) const;

    Core::Vector3 _position;
    Core::Quaternion _inverseRotation;
    // Cosine and sine of the half angles: a side plane's inward test is
    // (lateral * cos - depth * sin) <= radius.
    float _cosV, _sinV, _cosH, _sinH;
    float _near, _far;
};

} // namespace Media
