#pragma once

#include "platform/core/Vector2.h"

namespace UI {

// Where on-screen controls hand the player's movement input: the game's shared input relay
// implements it.
class IInputRelay {
public:
    virtual ~IInputRelay() = default;
    virtual void SetInput(Core::Vector2 rawInput) = 0;
};

} // namespace UI
