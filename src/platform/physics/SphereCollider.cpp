/*
 * Gives a ball collider its world-space sphere, and the field snapshot and comparison functions
 * with which a change to its radius can be noticed.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace Physics {

namespace {
bool SameFields(const Collider& c, const ShapeFields& fields) {
    const auto& s = static_cast<const SphereCollider&>(c);
    return s.FieldsStill(fields, s._radius);
}
} // namespace

WorldShape SphereCollider::ComputeWorldShape() const {
    const Core::Transform& t = GetTransform();
    const Core::Vector3 scale = t.LossyScale();
    // Both radius and scale count by magnitude, so a negative radius still gives a real ball: -0.5
    // under scale (1, 3, 2) becomes 1.5.
    const float radius = std::fabs(_radius) * MaxAbs(scale.x, MaxAbs(scale.y, scale.z));
    // Same as TransformPoint, without walking the parents a second time.
    const Core::Vector3 center = t.Position() + t.Rotation() * Core::Vector3::Scale(scale, _center);
    return WorldShape::Sphere(center, radius);
}

const ShapeFieldsKind& SphereCollider::FieldsKind() const {
    static constexpr ShapeFieldsKind kind{&SameFields, &FindChangedFields<&SameFields>};
    return kind;
}

ShapeFields SphereCollider::CurrentShapeFields() const {
    ShapeFields fields = BaseFields();
    fields.Values[0] = _radius;
    return fields;
}

} // namespace Physics
