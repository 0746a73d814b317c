#include "menu/PlayerLevelUpDestroy.h"

#include "levelup/PlayerLevelUp.h"
#include "platform/core/World.h"

namespace Menu {

void PlayerLevelUpDestroy::Start() {
    if (Progression::PlayerLevelUp* handler = Progression::PlayerLevelUp::Instance())
        GetWorld().Destroy(handler->GetGameObject());
}

} // namespace Menu
