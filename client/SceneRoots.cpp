#include "client/SceneRoots.h"

#include "platform/core/World.h"

namespace Client {

void SceneRoots::Refresh(Core::World& world) {
    _roots.clear();
    for (int sceneId : {world.ActiveSceneId(), Core::KeptAcrossLoadsSceneId})
        for (Core::GameObject* root : world.RootObjects(sceneId))
            _roots.push_back(root);
}

} // namespace Client
