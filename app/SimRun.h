#pragma once

#include "Autopilot.h"
#include "BattleObserver.h"
#include "GameSetup.h"
#include "SaveSession.h"
#include "SimOptions.h"
#include "TraceWriter.h"

#include <filesystem>

namespace App {

// One headless battle: the game with the autopilot at the controls and the observer in the
// stands, stepped frame by frame on the simulated wall clock from the first stage until the
// game is back in the menu.
class SimRun {
public:
    // Throws Content::ContentError when a designer file is bad.
    SimRun(SaveSession& save, const SimOptions& options, TraceWriter& trace,
           const std::filesystem::path& assets = AssetsFolder());

    // Plays until the battle is over; false when it did not end within the options' game
    // seconds (reported in the log).
    bool Play();

    GameSetup& Game() { return _game; }
    const BattleObserver& Observer() const { return _observer; }
    // True when the battle was left through the pause menu.
    bool Exited() const { return _exited; }

private:
    void StartBattle();
    void PressExitWhenDue();

    SimOptions _options;
    GameSetup _game;
    BattleObserver _observer;
    Autopilot _pilot;
    bool _exited = false;
};

} // namespace App
