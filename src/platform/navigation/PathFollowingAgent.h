#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/navigation/Path.h"

#include <memory>

namespace Navigation {

// Walks a transform along a path's waypoints. Game code points it at the transform it moves;
// with `_canMove` off (the default) it only tracks the path and moves nothing, leaving the
// steering to whoever reads it.
class PathFollowingAgent : public Core::Component {
public:
    // Designer fields.
    bool _canMove = false;
    float _maxSpeed = 4.0f;
    // A waypoint closer than this counts as reached.
    float _pickNextWaypointDistance = 0.5f;

    void SetMovedTransform(Core::Transform& transform) { _moved = &transform.GetGameObject(); }
    Core::Transform* MovedTransform() const;

    void SetPath(std::shared_ptr<Path> path);
    const std::shared_ptr<Path>& CurrentPath() const { return _path; }
    int CurrentWaypoint() const { return _waypoint; }
    bool ReachedEndOfPath() const;

    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_canMove", &PathFollowingAgent::_canMove),
                            Core::Field("_maxSpeed", &PathFollowingAgent::_maxSpeed),
                            Core::Field("_pickNextWaypointDistance", &PathFollowingAgent::_pickNextWaypointDistance),
                            Core::Field("_moved", &PathFollowingAgent::_moved));
    }

private:
    void SkipReachedWaypoints(const Core::Vector3& position);

    Core::Ref<Core::GameObject> _moved;
    std::shared_ptr<Path> _path;
    int _waypoint = 0;
};

} // namespace Navigation
