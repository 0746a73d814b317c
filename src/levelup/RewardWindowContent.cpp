/*
 * Carries a click on a reward window through to the handler: the slot is checked, the derived
 * window applies its reward, the window closes and the handler moves on to the next reward. It
 * also lays out the card row and wraps description text for the derived windows.
 */
#include "levelup/RewardWindowContent.h"

#include "levelup/PlayerLevelUp.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerActions.h"
#include "platform/core/Transform.h"

namespace Progression {

namespace {

// The middle of the 1920-unit-wide reference canvas the UI is placed on.
constexpr float ReferenceMiddle = 960.0f;

} // namespace

PlayerLevelUp* RewardWindowContent::Handler() const {
    PlayerLevelUp* handler = _playerLevelUpHandler.Get();
    return handler ? handler : PlayerLevelUp::Instance(GetWorld());
}

void RewardWindowContent::Awake() {
    // The index is copied into each listener, so button i keeps reporting slot i. An empty entry
    // is skipped without shifting the numbers of the others.
    for (std::size_t i = 0; i < _slotButtons.size(); ++i)
        if (UI::Button* button = _slotButtons[i].Get())
            button->OnClick.AddListener(*this, [this, slot = static_cast<int>(i)] { Choose(slot); });
}

void RewardWindowContent::Choose(int slot) {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Choose, this, static_cast<float>(slot));
    // A click that arrives after the window has closed would otherwise give a second reward for
    // the same level.
    if (!IsActiveAndEnabled()) {
        Core::Log::Warning("'{}' is not shown; choice {} ignored", GetGameObject().Name(), slot);
        return;
    }
    if (!HasSlot(slot)) {
        Core::Log::Warning("'{}' has no slot {}", GetGameObject().Name(), slot);
        return;
    }
    PlayerLevelUp* handler = Handler();
    // Checked before anything is applied, so without a handler the window stays open and no reward
    // is given.
    if (!handler) {
        Core::Log::Error("'{}' has no level-up handler to answer", GetGameObject().Name());
        return;
    }
    // This order matters. OnGetReward may show this same window again; closing afterwards would
    // hide the new reward, and a window that was still active would not be enabled anew and so not
    // refilled.
    CallChange(slot);
    Close();
    handler->OnGetReward();
}

void RewardWindowContent::Close() {
    Core::GameObject* window = _window.Get();
    (window ? *window : GetGameObject()).SetActive(false);
    if (PlayerLevelUp* handler = Handler())
        handler->WindowClosed();
}

void RewardWindowContent::ShowCards(int count) {
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        Core::GameObject* card = _cards[i].Get();
        if (!card)
            continue;
        // Cards keep their slot number even if an earlier entry is empty, so the gap stays in the
        // row.
        const int slot = static_cast<int>(i);
        card->SetActive(slot < count);
        if (slot >= count)
            continue;
        Core::Vector3 position = card->GetTransform().LocalPosition();
        // Subtracting half of count - 1 centres the row. At a spacing of 560, two cards stand at
        // 680 and 1240, and a single one at 960. The height set for the card is kept.
        position.x = ReferenceMiddle + (static_cast<float>(slot) - static_cast<float>(count - 1) * 0.5f) * _cardSpacing;
        card->GetTransform().SetLocalPosition(position);
    }
}

// Works word by word and adds a space only between two words on a line, so runs of spaces shrink
// to one and spaces at line ends disappear.
std::string RewardWindowContent::Wrap(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n' || text[at] == ' ') {
            if (text[at] == '\n') {
                out += '\n';
                lineLength = 0;
            }
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the space before the word. At width 10, "Burns" and "all" fit with 9, while
        // "enemies" would make 17 and starts a new line. A word longer than the width gets a line
        // of its own and is not split.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        at = end;
    }
    return out;
}

} // namespace Progression
