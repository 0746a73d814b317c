/*
 * Steps through a list of monster cards on a key press and puts the chosen one on the player's
 * character. Update polls the key; Swipe moves the index and reaches the body through the level-up
 * handler.
 */
#include "menu/ChangeMonsterByButton.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "levelup/PlayerLevelUp.h"
#include "platform/core/Log.h"
#include "progression/Monster.h"

namespace Menu {

void ChangeMonsterByButton::Update() {
    if (_keys && _keys->GetKeyDown(_keyToChange))
        Swipe();
}

void ChangeMonsterByButton::Swipe() {
    if (_cards.empty()) {
        Core::Log::Error("ChangeMonsterByButton '{}' has no cards to change to", Name());
        return;
    }
    // With three cards the index runs 0, 1, 2, 0. It moves before the card is checked, so the
    // press after an empty card goes on past it.
    _cardId = (_cardId + 1) % static_cast<int>(_cards.size());
    const Progression::Monster* card = _cards[static_cast<size_t>(_cardId)];
    if (!card) {
        Core::Log::Error("ChangeMonsterByButton '{}' has no monster in card {}", Name(), _cardId);
        return;
    }
    const Progression::PlayerLevelUp* handler = _playerLevelUp.Get();
    Characters::Character* character = handler ? handler->GetCharacter() : nullptr;
    if (character && character->Control)
        character->Control->SwipeBody(*card);
}

} // namespace Menu
