/*
 * Steps a transform along a path on the horizontal plane: each Update advances the waypoint index
 * past the points already near, then moves towards the one it stops at, and SetPath restarts that
 * index.
 */
#include "platform/navigation/PathFollowingAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Navigation {

Core::Transform* PathFollowingAgent::MovedTransform() const {
    Core::GameObject* moved = _moved.Get();
    return moved ? &moved->GetTransform() : nullptr;
}

void PathFollowingAgent::SetPath(std::shared_ptr<Path> path) {
    _path = std::move(path);
    _waypoint = 0;
}

bool PathFollowingAgent::ReachedEndOfPath() const {
    return !_path || _path->Error || _waypoint >= static_cast<int>(_path->Waypoints.size());
}

// Needs a path to be set. Height is ignored because Update never changes it, and one call may pass
// several waypoints; a pick distance of 0.5 is compared as 0.25 against squared distances.
void PathFollowingAgent::SkipReachedWaypoints(const Core::Vector3& position) {
    const auto& points = _path->Waypoints;
    const float reach = _pickNextWaypointDistance * _pickNextWaypointDistance;
    while (_waypoint < static_cast<int>(points.size())) {
        Core::Vector3 d = points[static_cast<size_t>(_waypoint)] - position;
        d.y = 0;
        if (d.SqrMagnitude() > reach)
            break;
        ++_waypoint;
    }
}

void PathFollowingAgent::Update() {
    Core::Transform* moved = MovedTransform();
    if (!moved || ReachedEndOfPath())
        return;
    Core::Vector3 position = moved->Position();
    SkipReachedWaypoints(position);
    // Checked again because the skip may have passed the last waypoint, and the index below would
    // then be out of range.
    if (!_canMove || ReachedEndOfPath())
        return;
    Core::Vector3 target = _path->Waypoints[static_cast<size_t>(_waypoint)];
    target.y = position.y;
    moved->SetPosition(Core::Vector3::MoveTowards(position, target, _maxSpeed * GetWorld().GetTime().DeltaTime()));
}

} // namespace Navigation
