#pragma once

#include "platform/core/Component.h"

namespace AI {

class SceneInfo;

// Empties its scene info when it is destroyed (normally when its scene unloads), since the
// asset would otherwise keep the points of a scene that is gone.
class SceneInfoCleaner : public Core::Component {
public:
    // Designer field.
    SceneInfo* _sceneInfo = nullptr;

    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_sceneInfo", &SceneInfoCleaner::_sceneInfo));
    }
};

} // namespace AI
