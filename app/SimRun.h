#pragma once

#include "Autopilot.h"
#include "BattleObserver.h"
#include "GameSetup.h"
#include "LobbyPilot.h"
#include "SaveSession.h"
#include "SimOptions.h"
#include "TraceWriter.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace App {

// One visit to the lobby in a career: what the player took and paid, and the save afterwards.
struct LobbyVisit {
    int MoneyBefore = 0;
    // The last battle's reward as its screen showed it, when claimed.
    std::optional<ShownReward> Reward;
    // The daily gift's money, when claimed.
    int Gift = 0;
    // The price of each baby unlocked, in order.
    std::vector<int> UnlockPrices;
    int Money = 0;
    int Level = 0;
    int Exp = 0;
    // Library indices (branch + 8 x stage) unlocked in the save.
    std::vector<int> Unlocked;
    // Whether these values reach the save file (false: this session's memory only).
    bool Kept = true;
};

// One battle (of a career, or the only one), with the lobby visit that followed it.
struct CareerBattle {
    int Map = 0;
    // The monster branch selected when it began.
    int Branch = 0;
    // "won", "lost", or "unfinished".
    std::string Result;
    // Why it did not end, when it did not.
    std::string Failure;
    // From the lobby's press to the return to the menu (or giving up).
    double GameSeconds = 0;
    // As stored at the battle's end.
    Modes::BRMatchStatistics Statistics;
    // Indices into the observer's stages.
    size_t FirstStage = 0;
    size_t StageCount = 0;
    LobbyVisit After;
};

// Headless play: the game with the autopilot at the controls in a battle and the lobby pilot in
// the menu, the observer in the stands, stepped frame by frame on the simulated wall clock. It
// starts in the menu, as the program does. One battle (on the options' map and branch) or a
// career of several, each started and rewarded through the lobby's controls.
class SimRun {
public:
    // Throws Content::ContentError when a designer file is bad.
    SimRun(SaveSession& save, const SimOptions& options, TraceWriter& trace,
           const std::filesystem::path& assets = AssetsFolder());
    ~SimRun();
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    // Plays until the battle (or the career) is over; false when a battle did not end within
    // the options' game seconds or the lobby could not start one (reported in the log).
    bool Play();

    GameSetup& Game() { return _game; }
    const BattleObserver& Observer() const { return _observer; }
    // Every battle played, the single one included.
    const std::vector<CareerBattle>& Career() const { return _career; }
    // Called as each battle ends (or is given up), before the next begins.
    void SetOnBattleEnd(std::function<void(const CareerBattle&)> listener) { _onBattleEnd = std::move(listener); }
    // Why Play returned false; empty when it did not.
    const std::string& Failure() const { return _failure; }
    // The visit before the first battle.
    const LobbyVisit& FirstVisit() const { return _firstVisit; }
    // True when the battle was left through the pause menu.
    bool Exited() const { return _exited; }

private:
    void Frame();
    // Steps frames until the condition holds; false if it did not within the game seconds.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    void StepSeconds(double seconds);
    bool OpenMenu();
    bool PlayOneBattle();
    bool PlayCareerBattle(int index);
    LobbyVisit TendLobby();
    // The save's values as they stand now.
    void ReadSave(LobbyVisit& visit);
    void ComeBackLater();
    bool WaitForBattleEnd();
    bool FollowBattle(int map);
    void PressExitWhenDue();

    SimOptions _options;
    GameSetup _game;
    BattleObserver _observer;
    Autopilot _pilot;
    LobbyPilot _lobby;
    std::vector<CareerBattle> _career;
    LobbyVisit _firstVisit;
    bool _exited = false;
    std::string _failure;
    std::function<void(const CareerBattle&)> _onBattleEnd;
};

} // namespace App
