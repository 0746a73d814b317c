/*
 * Rebuilds the root list from empty, so pointers from an earlier refresh are dropped.
 */
#include "client/SceneRoots.h"

#include "platform/core/World.h"

namespace Client {

void SceneRoots::Refresh(Core::World& world) {
    _roots.clear();
    for (int sceneId : {world.ActiveSceneId(), Core::KeptAcrossLoadsSceneId})
        world.AppendRootObjects(sceneId, _roots);
}

} // namespace Client
