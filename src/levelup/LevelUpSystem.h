#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Characters {
class Character;
}
namespace Abilities {
class PercBase;
}

namespace Progression {

class LevelSystem;
struct Monster;

// Base of the two level-up reward handlers (the player's and a bot's): it knows the character,
// its level system and the monster stage the character is now, and hands out the two kinds of
// reward, an evolution to one of the card's next stages or a perk.
class LevelUpSystem : public Core::Component {
public:
    // Designer fields.
    Core::Ref<Characters::Character> _character;
    Core::Ref<LevelSystem> _characterLevelSystem;

    // The monster stage the character has now; null before the first one is known.
    const Monster* MonsterCard() const { return _monsterCard; }

    // Raised for every level gained; the base gives nothing.
    virtual void ActionOnLevelUp() {}
    // Evolves into next stage monsterID (modulo the number of next stages) of the current card.
    // A card without next stages, or a character without a body holder, stays as it is.
    virtual void ChooseNextMonster(int monsterID);
    // Gives the perk template to the character; null takes the next perk of the shared rotation.
    void ChooseNextPerc(const Abilities::PercBase* perc);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_character", &LevelUpSystem::_character),
                            Core::Field("_characterLevelSystem", &LevelUpSystem::_characterLevelSystem));
    }

protected:
    const Monster* _monsterCard = nullptr;
};

} // namespace Progression
