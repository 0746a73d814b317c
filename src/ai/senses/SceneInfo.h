#pragma once

#include <memory>
#include <vector>

namespace Core {
class World;
}

namespace AI {

class PointOfInterest;

// A scene's places of interest for bots (a designer data asset). The asset outlives scenes,
// so the scene's SceneInfoCleaner empties it when the scene goes.
class SceneInfo {
public:
    // A point may be added more than once.
    void AddPOI(std::shared_ptr<PointOfInterest> poi);
    // Raises the point's OnRemoveFromScenePool (also when it is not listed), then removes its
    // first occurrence.
    void RemovePOI(const std::shared_ptr<PointOfInterest>& poi);
    void Clear() { _pointsOfInterest.clear(); }

    // A uniformly drawn point of the list. An empty list gets a static point on a new
    // "Zero Anchor" object at the origin of the world's active scene, which is kept in the
    // list, so this never returns none.
    std::shared_ptr<PointOfInterest> GetRandomPointOfInterest(Core::World& world);

    const std::vector<std::shared_ptr<PointOfInterest>>& PointsOfInterest() const { return _pointsOfInterest; }

private:
    std::vector<std::shared_ptr<PointOfInterest>> _pointsOfInterest;
};

} // namespace AI
