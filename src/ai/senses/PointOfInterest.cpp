/*
 * Gives a place in the world by referring to a game object and looking up its transform on each
 * call, so the position follows the object. Once the object is gone, the anchor is null, the name
 * is empty and moves are ignored.
 */
#include "ai/senses/PointOfInterest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace AI {

PointOfInterest::PointOfInterest(Core::Transform& anchor, bool isDynamic)
    : IsDynamic(isDynamic), _anchor(anchor.GetGameObject()) {}

Core::Transform* PointOfInterest::Anchor() const {
    Core::GameObject* object = _anchor.Get();
    return object ? &object->GetTransform() : nullptr;
}

void PointOfInterest::SetAnchor(Core::Transform& anchor) { _anchor = anchor.GetGameObject(); }

Core::Vector3 PointOfInterest::Position() const {
    Core::Transform* anchor = Anchor();
    // A lost anchor reads as the origin, so only Anchor() tells it from a point really standing
    // there.
    return anchor ? anchor->Position() : Core::Vector3::Zero();
}

void PointOfInterest::SetPosition(const Core::Vector3& position) {
    if (Core::Transform* anchor = Anchor())
        anchor->SetPosition(position);
}

std::string PointOfInterest::ToString() const {
    Core::GameObject* object = _anchor.Get();
    return object ? object->Name() : std::string();
}

} // namespace AI
