#pragma once

#include "ai/graph/AiAction.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <memory>

namespace Core {
class GameObject;
class Transform;
} // namespace Core

namespace AI {

class PointOfInterest;

// On entry, makes a new point somewhere in a disc and optionally hands it to the controller.
class SpawnPOI : public AiAction {
public:
    SpawnPOI(Core::Transform& poiParent, Core::Vector3 center, float radius, bool dynamic, bool assignToCaller);

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}

    // A "Runtime POI" object under parent at (center.x + s.x r, 0, center.z + s.z r) for s drawn
    // in the unit ball, so the disc is denser towards its middle. The AI never destroys it.
    static std::shared_ptr<PointOfInterest> Create(Core::Transform& parent, Core::Vector3 center, float radius,
                                                   bool dynamic);

private:
    // Nothing is made once the parent is gone.
    Core::Ref<Core::GameObject> _poiParent;
    Core::Vector3 _center;
    float _radius;
    bool _dynamic;
    bool _assignToCaller;
};

} // namespace AI
