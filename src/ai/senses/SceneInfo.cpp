/*
 * Keeps the list of places bots can walk to, announcing a point before dropping it and making one
 * up when a draw finds the list empty.
 */
#include "ai/senses/SceneInfo.h"

#include "ai/senses/PointOfInterest.h"
#include "platform/core/World.h"

#include <algorithm>

namespace AI {

void SceneInfo::AddPOI(std::shared_ptr<PointOfInterest> poi) { _pointsOfInterest.push_back(std::move(poi)); }

void SceneInfo::RemovePOI(const std::shared_ptr<PointOfInterest>& poi) {
    if (poi)
        poi->OnRemoveFromScenePool.Invoke();
    auto it = std::find(_pointsOfInterest.begin(), _pointsOfInterest.end(), poi);
    if (it != _pointsOfInterest.end())
        _pointsOfInterest.erase(it);
}

std::shared_ptr<PointOfInterest> SceneInfo::GetRandomPointOfInterest(Core::World& world) {
    if (!_pointsOfInterest.empty()) {
        // The draw is used as an index without a further check, so it has to stay below the size:
        // with 3 points it may be 0, 1 or 2.
        const int index = world.GetRandom().Range(0, static_cast<int>(_pointsOfInterest.size()));
        return _pointsOfInterest[static_cast<size_t>(index)];
    }
    Core::GameObject& anchor = world.CreateGameObject("Zero Anchor");
    anchor.GetTransform().SetPosition(Core::Vector3::Zero());
    auto point = std::make_shared<PointOfInterest>(anchor.GetTransform(), false);
    _pointsOfInterest.push_back(point);
    return point;
}

} // namespace AI
