#pragma once

#include "platform/core/Component.h"

namespace Progression {

class MonsterLibrary;

// Gives each bot its starting monster: bot number n created in the world (across all matches)
// becomes library entry n mod _maxStartUnit, so bots cycle through the first entries
// instead of all starting alike. Sits on the bot's root object, before its BotLevelUp, which
// reads the card the bot starts with.
class RandomMonsterCard : public Core::Component {
public:
    // Designer fields.
    const MonsterLibrary* _library = nullptr;
    // How many of the library's first entries bots start from: 1 ... number of monsters.
    int _maxStartUnit = 1;

    // Bots created so far in the world; 0 in a fresh one.
    static int LocalNumber(Core::World& world);

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_library", &RandomMonsterCard::_library),
                            Core::Field("_maxStartUnit", &RandomMonsterCard::_maxStartUnit));
    }
};

} // namespace Progression
