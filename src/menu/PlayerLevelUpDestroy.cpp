/*
 * On start, destroys the level-up handler's whole game object, or does nothing when none exists.
 */
#include "menu/PlayerLevelUpDestroy.h"

#include "levelup/PlayerLevelUp.h"
#include "platform/core/World.h"

namespace Menu {

void PlayerLevelUpDestroy::Start() {
    if (Progression::PlayerLevelUp* handler = Progression::PlayerLevelUp::Instance(GetWorld()))
        GetWorld().Destroy(handler->GetGameObject());
}

} // namespace Menu
