#pragma once

#include "characters/KeyState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Progression {
class PlayerLevelUp;
struct Monster;
} // namespace Progression

namespace Menu {

// Testing aid: a key press swaps the player's monster to the next card of a list.
class ChangeMonsterByButton : public Core::Component {
public:
    // Designer fields.
    Characters::KeyCode _keyToChange = Characters::KeyCode::M;
    Core::Ref<Progression::PlayerLevelUp> _playerLevelUp;
    std::vector<const Progression::Monster*> _cards;
    // The window client's key state; null where there is no keyboard (then it does nothing).
    const Characters::IKeyState* _keys = nullptr;

    // The card used last; 0 at start, so the first press uses card 1.
    int CardId() const { return _cardId; }

    // On to the next card (wrapping) and, when the handler has a character, onto its body.
    void Swipe();

    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_keyToChange", &ChangeMonsterByButton::_keyToChange),
                            Core::Field("_playerLevelUp", &ChangeMonsterByButton::_playerLevelUp),
                            Core::Field("_cards", &ChangeMonsterByButton::_cards),
                            Core::Field("_keys", &ChangeMonsterByButton::_keys));
    }

private:
    int _cardId = 0;
};

} // namespace Menu
