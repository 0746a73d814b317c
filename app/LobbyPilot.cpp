/*
 * Reads the lobby's numbers off its text widgets and works its controls through their own clicks.
 * Every call looks the widgets up again from the menu scene, because the scene can be unloaded
 * between calls, and a missing widget gives false or nullopt. Nothing is remembered here, so the
 * caller has to keep track of which step comes next.
 */
#include "LobbyPilot.h"

#include "GameSetup.h"
#include "menu/Lobby.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <charconv>
#include <string>

namespace App {

namespace {

// Takes the leading integer of the text: "120" and "120 coins" both give 120, while "AD", an empty
// text or a leading space gives nullopt. Callers use that nullopt to tell a price from a label.
std::optional<int> Number(const UI::Text* text) {
    if (!text)
        return std::nullopt;
    const std::string& shown = text->Content();
    int value = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    if (error != std::errc() || end == shown.data())
        return std::nullopt;
    return value;
}

// True only when the click itself reports success; a missing or greyed-out button counts as no
// press.
bool Press(UI::Button* button) { return button && button->IsInteractable() && button->Click(); }

} // namespace

bool LobbyPilot::LobbyReady() const {
    const Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    return lobby && lobby->HasStarted();
}

std::optional<ShownReward> LobbyPilot::EndScreenReward() const {
    const Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (!lobby || !lobby->_endBattleView || !lobby->_endBattleView->ActiveInHierarchy())
        return std::nullopt;
    const std::optional<int> exp = Number(lobby->_eBExpRewardText.Get());
    const std::optional<int> money = Number(lobby->_eBMoneyRewardText.Get());
    if (!exp || !money)
        return std::nullopt;
    return ShownReward{*exp, *money};
}

bool LobbyPilot::ClaimEndScreenReward() {
    Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    // EndScreenReward has a value only when the lobby exists, so it must stay on the left: it
    // guards the dereference of lobby on the right.
    return EndScreenReward() && Press(lobby->_eBClaimRewardButton.Get());
}

bool LobbyPilot::DailyScreenOpen() const {
    const Core::GameObject* screen = _game.MenuScene().DailyScreen.Get();
    return screen && screen->ActiveInHierarchy();
}

bool LobbyPilot::ClaimDailyGift() { return DailyScreenOpen() && Press(_game.MenuScene().ClaimGiftButton.Get()); }

// The offered baby's toggle is the one in the branch bar that shows its lock.
bool LobbyPilot::ShowOfferedBaby() {
    const Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (!lobby)
        return false;
    for (const auto& toggle : lobby->BotomBranchesToggles) {
        // The lock is the toggle's second child, so a toggle with fewer than two children is
        // passed over before GetChild(1) is asked for.
        if (!toggle || !toggle->GetGameObject().ActiveInHierarchy() || toggle->GetGameObject().ChildCount() < 2)
            continue;
        if (toggle->GetGameObject().GetChild(1).ActiveSelf())
            return toggle->IsOn() || toggle->Click();
    }
    return false;
}

bool LobbyPilot::CanAffordBaby() const {
    const Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (!lobby)
        return false;
    const std::optional<int> price = Number(lobby->UnlockCostText.Get());
    const std::optional<int> money = Number(lobby->MoneyText.Get());
    return price && money && *money >= *price;
}

bool LobbyPilot::UnlockAffordableBaby() {
    UI::Button* unlock = _game.MenuScene().UnlockButton.Get();
    const Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (!unlock || !lobby || !unlock->GetGameObject().ActiveInHierarchy())
        return false;
    // "AD" instead of a price: the player cannot pay, and the career does not watch ads.
    const std::optional<int> price = Number(lobby->UnlockCostText.Get());
    const std::optional<int> money = Number(lobby->MoneyText.Get());
    // The money is compared again here, not only in CanAffordBaby, because frames pass between the
    // two calls and the texts are read as they stand now.
    return price && money && *money >= *price && Press(unlock);
}

bool LobbyPilot::StartBattleOnMap(int map) {
    Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (!lobby || !Press(_game.MenuScene().BattleButton.Get()))
        return false;
    if (map < 0 || static_cast<size_t>(map) >= lobby->_bMapsUI.size())
        return false;
    return Press(lobby->_bMapsUI[static_cast<size_t>(map)].Button.Get());
}

std::optional<int> LobbyPilot::StartBattleOnHighestMap() {
    Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (!lobby || !Press(_game.MenuScene().BattleButton.Get()))
        return std::nullopt;
    // Goes from the last map down. With three maps it tries 2, 1, 0, and Press refuses a button
    // that is not interactable, so the first one that takes the click is the highest open map.
    for (int map = static_cast<int>(lobby->_bMapsUI.size()) - 1; map >= 0; --map)
        if (Press(lobby->_bMapsUI[static_cast<size_t>(map)].Button.Get()))
            return map;
    return std::nullopt;
}

} // namespace App
