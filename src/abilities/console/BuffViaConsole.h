#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Characters {
class Character;
}

namespace Abilities {

class StatsChanger;

// Debug console command "add.buff <id>": attaches a copy of stat changer template number id to
// the target, to try buffs and debuffs inside a running match. The command's description lists
// the templates ("0-Bomb", "1-DOT", ...). Registered once, when the component first becomes
// active, with the world's console.
class BuffViaConsole : public Core::Component {
public:
    static constexpr const char* Command = "add.buff";

    // Designer fields.
    // The changers "add.buff" can attach, by index.
    std::vector<Core::Ref<StatsChanger>> _buffArray;
    Core::Ref<Characters::Character> _target;

    // Each index with its changer's text form, one line each: "0-Bomb\n1-DOT\n".
    std::string Description() const;
    // Attaches a copy of changer id and logs its text form. Throws, for the console to report, for
    // an id outside the list or without a target; nothing is attached then.
    void AddBuff(int id);

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_buffArray", &BuffViaConsole::_buffArray),
                            Core::Field("_target", &BuffViaConsole::_target));
    }
};

} // namespace Abilities
