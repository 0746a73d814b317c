#pragma once

#include "ai/EntityPOI.h"
#include "platform/core/Ref.h"

namespace Characters {
class Character;
}

namespace AI {

// A point that follows a character.
class CharacterPOI : public EntityPOI {
public:
    CharacterPOI(Core::Transform& anchor, bool isDynamic, int characterCommandID, Characters::Character& character);

    // Null once the character is destroyed.
    Characters::Character* Character() const;
    // The character's side, copied when the point was made.
    int CharacterCommandID() const { return _characterCommandID; }

    bool IsEnemy(int callerCommandId) const override { return callerCommandId != _characterCommandID; }
    // At 0 health or less, before the body is switched off; a destroyed character counts too.
    bool IsDead() const override;
    // The character's own description (its object's name).
    std::string ToString() const override;

private:
    Core::Ref<Characters::Character> _character;
    int _characterCommandID;
};

} // namespace AI
