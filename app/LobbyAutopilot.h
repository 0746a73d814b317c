#pragma once

#include "LobbyPilot.h"

namespace App {

class GameSetup;

// Plays the lobby in the window for `play --autopilot`, as the headless careers do but one
// press per pause, so the lobby's animations play out and a person watching can follow: the
// last battle's reward, the daily gift, every baby the money pays for (picked, then hatched),
// then a battle on the highest open map.
class LobbyAutopilot {
public:
    static constexpr double PauseSeconds = 3.0;

    explicit LobbyAutopilot(GameSetup& game) : _game(game), _lobby(game) {}

    // Call before every world frame while the menu is the active scene.
    void Step();

private:
    // One press, the first of the visit's steps that can be done now; false when none could.
    bool PressNext();

    GameSetup& _game;
    LobbyPilot _lobby;
    // Unscaled game time of the next press; negative until the lobby is first seen.
    double _nextPressAt = -1.0;
    // A baby was picked and waits for its unlock press.
    bool _babyShown = false;
};

} // namespace App
