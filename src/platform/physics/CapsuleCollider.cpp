/*
 * Builds a world-space capsule from radius, height, centre offset and transform, and records those
 * fields so that later comparisons can detect a change.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Physics {

namespace {
bool SameFields(const Collider& c, const ShapeFields& fields) {
    const auto& s = static_cast<const CapsuleCollider&>(c);
    // Same order as Values in CurrentShapeFields, since FieldsStill compares by position.
    return s.FieldsStill(fields, s._radius, s._height);
}
} // namespace

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Core::Transform& t = GetTransform();
    const Core::Vector3 scale = t.LossyScale();
    const float radius = std::fabs(_radius) * MaxAbs(scale.x, scale.z);
    // Radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and height 3, so the capsule
    // becomes a ball instead of its segment length turning negative.
    const float height = std::max(std::fabs(_height * scale.y), 2.0f * radius);
    const Core::Quaternion rotation = t.Rotation();
    const Core::Vector3 center = t.Position() + rotation * Core::Vector3::Scale(scale, _center);
    const Core::Vector3 axis = rotation * Core::Vector3::Up();
    // The segment ends are the cap centres, hence the radius taken off half the height.
    const Core::Vector3 half = axis * (height * 0.5f - radius);
    return WorldShape::Capsule(center - half, center + half, radius);
}

const ShapeFieldsKind& CapsuleCollider::FieldsKind() const {
    static constexpr ShapeFieldsKind kind{&SameFields, &FindChangedFields<&SameFields>};
    return kind;
}

ShapeFields CapsuleCollider::CurrentShapeFields() const {
    ShapeFields fields = BaseFields();
    fields.Values[0] = _radius;
    fields.Values[1] = _height;
    return fields;
}

} // namespace Physics
