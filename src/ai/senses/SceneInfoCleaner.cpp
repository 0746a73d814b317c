#include "ai/senses/SceneInfoCleaner.h"

#include "ai/senses/SceneInfo.h"

namespace AI {

void SceneInfoCleaner::OnDestroy() {
    if (_sceneInfo)
        _sceneInfo->Clear();
}

void SceneInfoCleaner::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    _sceneInfo = static_cast<const SceneInfoCleaner&>(source)._sceneInfo;
}

} // namespace AI
