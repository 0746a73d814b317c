#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace AI {

class PointOfInterest;
class SceneInfo;

// Marks its object as a place of interest for bots and, unless told otherwise, registers it
// with a scene info for as long as the component lives.
class POI_Creator : public Core::Component {
public:
    enum class POI_Type { StaticBase = 0, DynamicBase = 1, Character = 2 };

    // Designer fields.
    bool _addToSceneList = true;
    POI_Type _type = POI_Type::StaticBase;
    // Read only when _addToSceneList is set.
    SceneInfo* _sceneInfo = nullptr;

    // The point made for this object; none before Awake or for an unknown type.
    const std::shared_ptr<PointOfInterest>& POI() const { return _point; }

    // A Character point needs a Character on this object; without one this throws
    // "No Character foaund at {0}, failed to create CharacterPOI.".
    void Awake() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_addToSceneList", &POI_Creator::_addToSceneList),
                            Core::Field("_type", &POI_Creator::_type),
                            Core::Field("_sceneInfo", &POI_Creator::_sceneInfo));
    }

private:
    std::shared_ptr<PointOfInterest> _point;
};

} // namespace AI
