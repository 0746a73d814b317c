/*
 * Turns a box's size, centre offset and transform into a world-space oriented box, and snapshots
 * the fields behind it so that an unchanged shape can be recognised without recomputing it.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace Physics {

namespace {
bool SameFields(const Collider& c, const ShapeFields& fields) {
    // The cast is unchecked: FieldsKind hands this function out for box colliders only. The sizes
    // must follow the order of Values in CurrentShapeFields.
    const auto& s = static_cast<const BoxCollider&>(c);
    return s.FieldsStill(fields, s._size.x, s._size.y, s._size.z);
}
} // namespace

WorldShape BoxCollider::ComputeWorldShape() const {
    const Core::Transform& t = GetTransform();
    const Core::Vector3 scale = t.LossyScale();
    const Core::Quaternion rotation = t.Rotation();
    const Core::Vector3 axes[3] = {rotation * Core::Vector3::Right(), rotation * Core::Vector3::Up(),
                                   rotation * Core::Vector3::Forward()};
    // Taking magnitudes keeps half extents non-negative under mirrored scales: size 2 at scale -3
    // gives 3, not -3.
    const Core::Vector3 half{std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f,
                             std::fabs(_size.z * scale.z) * 0.5f};
    const Core::Vector3 center = t.Position() + rotation * Core::Vector3::Scale(scale, _center);
    return WorldShape::Box(center, axes, half);
}

const ShapeFieldsKind& BoxCollider::FieldsKind() const {
    static constexpr ShapeFieldsKind kind{&SameFields, &FindChangedFields<&SameFields>};
    return kind;
}

ShapeFields BoxCollider::CurrentShapeFields() const {
    ShapeFields fields = BaseFields();
    fields.Values[0] = _size.x;
    fields.Values[1] = _size.y;
    fields.Values[2] = _size.z;
    return fields;
}

} // namespace Physics
