/*
 * Empties the assigned scene info on destruction; without one, nothing happens.
 */
#include "ai/senses/SceneInfoCleaner.h"

#include "ai/senses/SceneInfo.h"

namespace AI {

void SceneInfoCleaner::OnDestroy() {
    if (_sceneInfo)
        _sceneInfo->Clear();
}

} // namespace AI
