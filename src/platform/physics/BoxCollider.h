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
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;
};

} // namespace Physics
