#pragma once

#include "ai/senses/EntityPOI.h"
#include "platform/core/Ref.h"

#include <memory>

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
    // Follows another character from now on, as if made anew for it.
    void Follow(Core::Transform& anchor, bool isDynamic, int characterCommandID, Characters::Character& character);

private:
    Core::Ref<Characters::Character> _character;
    int _characterCommandID;
};

// Points `point` at the character's own transform. A bot retargets all the time, so the caller
// keeps its last point at a character in `kept`: when nobody else holds it any more, it is
// moved over to the new character rather than made anew.
void FollowCharacter(std::shared_ptr<PointOfInterest>& point, std::shared_ptr<CharacterPOI>& kept,
                     Characters::Character& character, bool isDynamic);
void FollowCharacter(std::shared_ptr<EntityPOI>& point, std::shared_ptr<CharacterPOI>& kept,
                     Characters::Character& character, bool isDynamic);

} // namespace AI
