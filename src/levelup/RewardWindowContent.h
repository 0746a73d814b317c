#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <string>
#include <string_view>
#include <vector>

namespace Progression {

class PlayerLevelUp;

// What the two reward windows share: the handler they answer, the window object they close and
// the slot buttons the client clicks. A choice is applied, the window closed, and only then
// OnGetReward called, so a window the handler opens again at once fills itself anew.
class RewardWindowContent : public Core::Component {
public:
    // Designer fields.
    // The handler; the live one when not set.
    Core::Ref<PlayerLevelUp> _playerLevelUpHandler;
    // The object that is the window; this object when not set.
    Core::Ref<Core::GameObject> _window;
    // Button i chooses slot i.
    std::vector<Core::Ref<UI::Button>> _slotButtons;
    // The card object of each slot (optional): only the cards of offered slots show, in a row
    // centred on the reference canvas's middle, _cardSpacing apart.
    std::vector<Core::Ref<Core::GameObject>> _cards;
    float _cardSpacing = 560.0f;

    PlayerLevelUp* Handler() const;
    // Applies the choice of slot, closes the window and tells the handler the reward was taken.
    // Ignored (with a warning) while the window is not shown or for a slot that does not exist.
    void Choose(int slot);
    // Hides the window without a choice.
    void Close();
    // Shows the first count cards in a centred row and hides the rest.
    void ShowCards(int count);

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_playerLevelUpHandler", &RewardWindowContent::_playerLevelUpHandler),
                            Core::Field("_window", &RewardWindowContent::_window),
                            Core::Field("_slotButtons", &RewardWindowContent::_slotButtons),
                            Core::Field("_cards", &RewardWindowContent::_cards),
                            Core::Field("_cardSpacing", &RewardWindowContent::_cardSpacing));
    }

    // Gives the reward of the slot through the handler.
    virtual void CallChange(int button) = 0;

    // Characters in a line of a card's description.
    static constexpr std::size_t CardLineWidth = 26;
    // Breaks text into lines of at most width characters at spaces (a card's description);
    // line breaks already in it stay.
    static std::string Wrap(std::string_view text, std::size_t width);

protected:
    virtual bool HasSlot(int slot) const = 0;
};

} // namespace Progression
