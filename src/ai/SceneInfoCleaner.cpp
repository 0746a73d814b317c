/*
 * Empties the scene info it points at, if any, when destroyed.
 */
#include "ai/SceneInfoCleaner.h"

#include "ai/SceneInfo.h"

namespace AI {

void SceneInfoCleaner::OnDestroy() {
    if (_sceneInfo)
        _sceneInfo->Clear();
}

} // namespace AI
