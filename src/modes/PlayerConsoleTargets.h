#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Abilities {
class BuffViaConsole;
class ExpViaConsole;
} // namespace Abilities
namespace Characters {
class Character;
}

namespace Modes {

// Points the battle's debug console commands at this stage's player: the mode spawns (or takes
// over) the player only once its preparation is done, after the commands have registered, so
// the targets follow the player character whenever it changes.
class PlayerConsoleTargets : public Core::Component {
public:
    // Designer fields.
    Core::Ref<Abilities::BuffViaConsole> _buffs;
    Core::Ref<Abilities::ExpViaConsole> _exp;

    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_buffs", &PlayerConsoleTargets::_buffs),
                            Core::Field("_exp", &PlayerConsoleTargets::_exp));
    }

private:
    Core::Ref<Characters::Character> _bound;
};

} // namespace Modes
