#pragma once

#include "platform/core/Component.h"

namespace Modes {

// A piece of scene set-up that must finish before the match starts (the map switcher, the
// pickup spawner). The game mode runs the scene's systems strictly one after another.
class PrepareGameSystem : public Core::Component {
public:
    // Called exactly once, when this system's turn comes.
    virtual void StartPreparation() = 0;
    // Polled once per frame from the start until it first answers true.
    virtual bool IsSystemDoneWithRequiredPreparation() = 0;
};

} // namespace Modes
