#pragma once

#include "platform/core/Component.h"

namespace Menu {

// Sends the game to the lobby as soon as its scene starts (a start-up scene, a dead end).
class LoadToMenu : public Core::Component {
public:
    void Start() override;
};

} // namespace Menu
