/*
 * Wires each slot button to Choose, which validates the choice before it gives the reward, closes
 * the window and reports to the handler. Derived windows supply CallChange and HasSlot and inherit
 * the rest of the sequence.
 */
#include "progression/RewardWindowContent.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"
#include "progression/PlayerLevelUp.h"

namespace Progression {

PlayerLevelUp* RewardWindowContent::Handler() const {
    PlayerLevelUp* handler = _playerLevelUpHandler.Get();
    return handler ? handler : PlayerLevelUp::Instance();
}

void RewardWindowContent::Awake() {
    // Empty entries keep their position, so button 2 chooses slot 2 even when entry 1 is not set.
    for (std::size_t i = 0; i < _slotButtons.size(); ++i)
        if (UI::Button* button = _slotButtons[i].Get())
            button->OnClick.AddListener(*this, [this, slot = static_cast<int>(i)] { Choose(slot); });
}

void RewardWindowContent::Choose(int slot) {
    // A choice arriving after the window has closed would otherwise take a second reward for the
    // same level.
    if (!IsActiveAndEnabled()) {
        Core::Log::Warning("'{}' is not shown; choice {} ignored", GetGameObject().Name(), slot);
        return;
    }
    if (!HasSlot(slot)) {
        Core::Log::Warning("'{}' has no slot {}", GetGameObject().Name(), slot);
        return;
    }
    // Resolved before anything changes: without a handler the window stays open and no reward is
    // given.
    PlayerLevelUp* handler = Handler();
    if (!handler) {
        Core::Log::Error("'{}' has no level-up handler to answer", GetGameObject().Name());
        return;
    }
    CallChange(slot);
    Close();
    // Must come last, as the handler may show this same window again; closing it afterwards would
    // hide the next reward.
    handler->OnGetReward();
}

void RewardWindowContent::Close() {
    Core::GameObject* window = _window.Get();
    (window ? *window : GetGameObject()).SetActive(false);
}

void RewardWindowContent::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const RewardWindowContent&>(source);
    _playerLevelUpHandler = context.Map(s._playerLevelUpHandler);
    _window = context.Map(s._window);
    _slotButtons.clear();
    for (const auto& button : s._slotButtons)
        _slotButtons.push_back(context.Map(button));
}

} // namespace Progression
