#pragma once

#include "characters/PCKeyboardLinker.h"
#include "platform/core/Ref.h"

namespace Core {
class World;
}

namespace Characters {

// Keeps a keyboard linker feeding the relay from a key state in whatever scene is shown: the
// scene's own (the player's character brings one), else one on an object made for it. The
// window does this after every frame it steps, and a replay played without a window does the
// same at the same points, so both make the same objects.
class KeyboardWiring {
public:
    void Wire(Core::World& world, InputReader* relay, const IKeyState& keys);

private:
    Core::Ref<PCKeyboardLinker> _linker;
};

} // namespace Characters
