#pragma once

#include "platform/physics/Collider.h"

namespace Physics {

// A box around the centre offset, turned with the object; its size is scaled per axis.
class BoxCollider : public Collider {
public:
    Core::Vector3 _size = Core::Vector3::One();

    WorldShape ComputeWorldShape() const override;
    ShapeFields CurrentShapeFields() const override;
    const ShapeFieldsKind& FieldsKind() const override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Collider::DesignerFields(), Core::Field("_size", &BoxCollider::_size));
    }
};

} // namespace Physics
