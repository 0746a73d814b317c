/*
 * Makes the point of interest that its type setting asks for when the component awakes, and adds
 * it to the scene's list if that is wanted. OnDestroy takes the same point off the list again.
 */
#include "ai/senses/POI_Creator.h"

#include "ai/senses/CharacterPOI.h"
#include "ai/senses/SceneInfo.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"

#include <fmt/format.h>
#include <stdexcept>

namespace AI {

void POI_Creator::Awake() {
    switch (_type) {
    case POI_Type::Character: {
        auto* character = GetComponent<Characters::Character>();
        if (!character)
            throw std::runtime_error(
                fmt::format("No Character foaund at {0}, failed to create CharacterPOI.", GetGameObject().Name()));
        _point = std::make_shared<CharacterPOI>(GetTransform(), true, character->CommandID(), *character);
        break;
    }
    case POI_Type::StaticBase:
        _point = std::make_shared<PointOfInterest>(GetTransform(), false);
        break;
    case POI_Type::DynamicBase:
        _point = std::make_shared<PointOfInterest>(GetTransform(), true);
        break;
    default:
        // An unknown type leaves _point null, so nothing is added to the list.
        return;
    }
    if (_addToSceneList && _sceneInfo)
        _sceneInfo->AddPOI(_point);
}

void POI_Creator::OnDestroy() {
    // _point is tested too, because it stays null after an unknown type.
    if (_addToSceneList && _sceneInfo && _point)
        _sceneInfo->RemovePOI(_point);
}

} // namespace AI
