#pragma once

#include "platform/physics/Collider.h"

namespace Physics {

// A ball around the centre offset. Its radius grows with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    float _radius = 0.5f;

    WorldShape ComputeWorldShape() const override;
    ShapeFields CurrentShapeFields() const override;
    const ShapeFieldsKind& FieldsKind() const override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Collider::DesignerFields(), Core::Field("_radius", &SphereCollider::_radius));
    }
};

} // namespace Physics
