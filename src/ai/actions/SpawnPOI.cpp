/*
 * Entering the state resolves the parent, lets the static Create build the object and its point,
 * and then either hands the point over or drops it.
 */
#include "ai/actions/SpawnPOI.h"

#include "ai/AiInput.h"
#include "ai/senses/PointOfInterest.h"
#include "platform/core/World.h"

namespace AI {

SpawnPOI::SpawnPOI(Core::Transform& poiParent, Core::Vector3 center, float radius, bool dynamic, bool assignToCaller)
    : _poiParent(poiParent.GetGameObject()), _center(center), _radius(radius), _dynamic(dynamic),
      _assignToCaller(assignToCaller) {}

void SpawnPOI::OnStateEnter(AiInput& ai) {
    Core::GameObject* parent = _poiParent.Get();
    if (!parent)
        return;
    // The point is made even when it is not assigned; then only the shared pointer goes away,
    // while the game object stays in the world.
    std::shared_ptr<PointOfInterest> point = Create(parent->GetTransform(), _center, _radius, _dynamic);
    if (_assignToCaller)
        ai.SetActivePOI(std::move(point));
}

std::shared_ptr<PointOfInterest> SpawnPOI::Create(Core::Transform& parent, Core::Vector3 center, float radius,
                                                  bool dynamic) {
    Core::World& world = parent.GetGameObject().GetWorld();
    Core::GameObject& object = world.CreateGameObject("Runtime POI", &parent.GetGameObject());
    const Core::Vector3 s = world.GetRandom().InsideUnitSphere();
    // The drawn height is ignored: centre (10, 5, 20), radius 4 and a draw of (0.5, 0.5, -0.25)
    // give (12, 0, 19).
    object.GetTransform().SetPosition({center.x + s.x * radius, 0.0f, center.z + s.z * radius});
    return std::make_shared<PointOfInterest>(object.GetTransform(), dynamic);
}

} // namespace AI
