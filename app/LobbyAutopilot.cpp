/*
 * Paces the lobby's presses on the unscaled clock: Step waits out each pause, then PressNext walks
 * the visit's steps in order and stops at the first that works.
 */
#include "LobbyAutopilot.h"

#include "GameSetup.h"

namespace App {

void LobbyAutopilot::Step() {
    const double now = _game.World().GetTime().UnscaledTimeAsDouble();
    if (!_lobby.LobbyReady()) {
        _nextPressAt = -1.0;
        _babyShown = false;
        return;
    }
    if (_nextPressAt < 0.0)
        _nextPressAt = now + PauseSeconds; // a look at the lobby first
    if (now < _nextPressAt)
        return;
    // When nothing could be pressed the deadline stays in the past, so the next frame tries again
    // without a pause.
    if (PressNext())
        _nextPressAt = now + PauseSeconds;
}

bool LobbyAutopilot::PressNext() {
    if (_lobby.ClaimEndScreenReward() || _lobby.ClaimDailyGift())
        return true;
    // The flag drops before the unlock is tried, so a baby that cannot be unlocked leads on to the
    // battle in the same call.
    if (_babyShown) {
        _babyShown = false;
        if (_lobby.UnlockAffordableBaby())
            return true;
    } else if (_lobby.CanAffordBaby() && _lobby.ShowOfferedBaby()) {
        _babyShown = true;
        return true;
    }
    return _lobby.StartBattleOnHighestMap().has_value();
}

} // namespace App
