/*
 * Ties a point of interest to a character, so that its side, death and name can be asked through
 * the point. FollowCharacter aims a caller's pointer at a character, either by moving the kept
 * point over or by making a new one, and leaves both pointers on the same object.
 */
#include "ai/senses/CharacterPOI.h"

#include "characters/Character.h"

namespace AI {

CharacterPOI::CharacterPOI(Core::Transform& anchor, bool isDynamic, int characterCommandID,
                           Characters::Character& character)
    : EntityPOI(anchor, isDynamic), _character(character), _characterCommandID(characterCommandID) {}

void CharacterPOI::Follow(Core::Transform& anchor, bool isDynamic, int characterCommandID,
                          Characters::Character& character) {
    // Anchor, side and character must change together, or the point would stand at one character
    // and answer for another.
    SetAnchor(anchor);
    IsDynamic = isDynamic;
    _character = &character;
    _characterCommandID = characterCommandID;
}

Characters::Character* CharacterPOI::Character() const { return _character.Get(); }

bool CharacterPOI::IsDead() const {
    const Characters::Character* character = _character.Get();
    return !character || character->Healty() <= 0;
}

std::string CharacterPOI::ToString() const {
    const Characters::Character* character = _character.Get();
    return character ? character->ToString() : std::string();
}

namespace {

template <typename Point>
void Follow(std::shared_ptr<Point>& point, std::shared_ptr<CharacterPOI>& kept, Characters::Character& character,
            bool isDynamic) {
    // The caller's pointer often shares the kept point, which makes the count 2. Dropping it first
    // brings the count to 1, so a higher count now means another holder, whose point must go on
    // following the old character.
    point.reset();
    // Only a point nobody else holds or listens to, and not named, cannot be told from a new one.
    if (kept && kept.use_count() == 1 && kept->OnRemoveFromScenePool.ListenerCount() == 0 && kept->name.empty())
        kept->Follow(character.GetTransform(), isDynamic, character.CommandID(), character);
    else
        kept = std::make_shared<CharacterPOI>(character.GetTransform(), isDynamic, character.CommandID(), character);
    point = kept;
}

} // namespace

void FollowCharacter(std::shared_ptr<PointOfInterest>& point, std::shared_ptr<CharacterPOI>& kept,
                     Characters::Character& character, bool isDynamic) {
    Follow(point, kept, character, isDynamic);
}

void FollowCharacter(std::shared_ptr<EntityPOI>& point, std::shared_ptr<CharacterPOI>& kept,
                     Characters::Character& character, bool isDynamic) {
    Follow(point, kept, character, isDynamic);
}

} // namespace AI
