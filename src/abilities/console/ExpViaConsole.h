#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Progression {
class LevelSystem;
}

namespace Abilities {

// Debug console command "add.exp <exp>": experience for the target's level system, to try
// level-ups and rewards inside a running match. Registered once, when the component first
// becomes active, with the world's console.
class ExpViaConsole : public Core::Component {
public:
    static constexpr const char* Command = "add.exp";
    static constexpr const char* Description = "Add exp to target";

    // Designer field.
    Core::Ref<Progression::LevelSystem> _target;

    // Throws, for the console to report, when there is no target.
    void AddExp(int exp);

    void Awake() override;
    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_target", &ExpViaConsole::_target)); }
};

} // namespace Abilities
