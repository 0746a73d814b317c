#include "platform/navigation/PathRequester.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/ScenePathfinder.h"

namespace Navigation {

bool PathRequester::StartPath(const Core::Vector3& start, const Core::Vector3& end, PathCallback callback) {
    ScenePathfinder* scene = ScenePathfinder::Active(GetWorld());
    if (!scene) {
        // While a scene goes, its pathfinder may go before the characters that still react.
        if (!GetWorld().IsUnloadingScene())
            Core::Log::Error("'{}' asked for a path but the scene has no active pathfinder", Name());
        return false;
    }
    // The result arrives in a later frame; by then this requester may be gone or switched off.
    scene->GetPathfinder().RequestPath(Id(), start, end, std::move(callback), _allowedGraphs, this);
    return true;
}

bool PathRequester::IsDone() const {
    ScenePathfinder* scene = ScenePathfinder::Active(GetWorld());
    return !scene || !scene->GetPathfinder().HasPending(Id());
}

void PathRequester::CancelCurrentPathRequest() {
    if (ScenePathfinder* scene = ScenePathfinder::Active(GetWorld()))
        scene->GetPathfinder().CancelPending(Id());
}

} // namespace Navigation
