#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace AI {
class AiInput;
}
namespace Characters {
class Character;
}

namespace Modes {

// The bot template's death binding: once its character is dead, the bot is switched off, which
// locks it and takes its body off the field a moment later. Without it a dead bot stood where it
// fell for the rest of the stage, and in the last, smallest zone the bodies walled off the
// living.
class BotDeathDisabler : public Core::Component {
public:
    void Start() override;
    // Watches rather than listens: an armed revive swaps the character's death event, and a
    // revived bot is not dead.
    void Update() override;

private:
    Core::Ref<AI::AiInput> _ai;
    Core::Ref<Characters::Character> _character;
};

} // namespace Modes
