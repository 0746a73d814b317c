/*
 * Looks the character up through its reference on each call, so life and description can still be
 * asked after it is destroyed.
 */
#include "ai/CharacterPOI.h"

#include "characters/Character.h"

namespace AI {

CharacterPOI::CharacterPOI(Core::Transform& anchor, bool isDynamic, int characterCommandID,
                           Characters::Character& character)
    : EntityPOI(anchor, isDynamic), _character(character), _characterCommandID(characterCommandID) {}

Characters::Character* CharacterPOI::Character() const { return _character.Get(); }

// The null test comes first: a destroyed character counts as dead before its health would be read.
bool CharacterPOI::IsDead() const {
    const Characters::Character* character = _character.Get();
    return !character || character->Healty() <= 0;
}

// Empty once the character is gone.
std::string CharacterPOI::ToString() const {
    const Characters::Character* character = _character.Get();
    return character ? character->ToString() : std::string();
}

} // namespace AI
