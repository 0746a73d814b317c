#pragma once

#include "platform/physics/Collider.h"

namespace Physics {

// A capsule along the object's local y axis: _height is the full length including both caps
// (never less than the diameter). The radius grows with the larger of the x and z scales,
// the height with the y scale.
class CapsuleCollider : public Collider {
public:
    float _radius = 0.5f;
    float _height = 2.0f;

    WorldShape ComputeWorldShape() const override;
    ShapeFields CurrentShapeFields() const override;
    const ShapeFieldsKind& FieldsKind() const override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Collider::DesignerFields(), Core::Field("_radius", &CapsuleCollider::_radius),
                            Core::Field("_height", &CapsuleCollider::_height));
    }
};

} // namespace Physics
