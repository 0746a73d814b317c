#pragma once

#include "platform/core/Component.h"

namespace Progression {

class MonsterLibrary;

// Gives each bot its starting monster: bot number n created since the game started (across all
// matches) becomes library entry n mod _maxStartUnit, so bots cycle through the first entries
// instead of all starting alike. Sits on the bot's root object, before its BotLevelUp, which
// reads the card the bot starts with.
class RandomMonsterCard : public Core::Component {
public:
    // Designer fields.
    const MonsterLibrary* _library = nullptr;
    // How many of the library's first entries bots start from: 1 ... number of monsters.
    int _maxStartUnit = 1;

    // Bots created so far; 0 at a fresh start.
    static int LocalNumber() { return _localNumber; }
    // Back to a fresh start. The game never rewinds the count; tests and a new session do.
    static void ResetCount() { _localNumber = 0; }

    void Awake() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

private:
    static inline int _localNumber = 0;
};

} // namespace Progression
