#pragma once

#include "Autopilot.h"
#include "GameSetup.h"
#include "LobbyAutopilot.h"
#include "SaveSession.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Modes {
class BattleRoyale;
class Hub;
} // namespace Modes

namespace App {

// How a run in the window plays, beyond the player's inputs: what a replay must set the same.
struct PlaySettings {
    uint64_t Seed = 1;
    bool Autopilot = false;
    // Ads close by themselves (screenshots, the autopilot) rather than by a press.
    bool AdsCloseThemselves = false;
    // "Menu" as a player starts, or "Battle" / "Hub" directly.
    std::string StartScene = "Menu";
};

// The game as the window plays it, and as a replay of a window run plays it again with or
// without a window: the game set-up on a save, the autopilots, and the pause menu's switches.
class PlayGame {
public:
    // Throws Content::ContentError when a designer file is bad.
    PlayGame(SaveSession& save, const PlaySettings& settings, const std::filesystem::path& assets);

    // Opens the settings' start scene.
    void Open();
    // Before every world frame: the autopilots' presses, when they play (the game's own, never
    // recorded as the player's).
    void BeforeStep();

    // Whether the pause menu can be opened now: in a battle under way, and in the hub.
    bool PauseAvailable();
    // A battle pauses through its mode's switch; the hub, which has none, stops the time itself.
    void SetPause(bool on);
    // Leaves the battle (or the hub) from the pause menu.
    void Leave();

    Modes::BattleRoyale* Mode();
    Modes::Hub* Hub();
    GameSetup& Game() { return _game; }
    SaveSession& Save() { return _save; }
    const PlaySettings& Settings() const { return _settings; }

private:
    void BringPlayerToHub();

    SaveSession& _save;
    PlaySettings _settings;
    GameSetup _game;
    Autopilot _pilot;
    LobbyAutopilot _lobby;
};

} // namespace App
