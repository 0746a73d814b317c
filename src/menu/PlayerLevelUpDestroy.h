#pragma once

#include "platform/core/Component.h"

namespace Menu {

// Ends the player's level-up handler kept from a battle, in scenes where no battle goes on.
class PlayerLevelUpDestroy : public Core::Component {
public:
    void Start() override;
};

} // namespace Menu
