#include "SimRun.h"

#include "menu/FancyLoad.h"
#include "menu/Lobby.h"
#include "menu/MenuScene.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"

#include <chrono>
#include <fmt/format.h>
#include <thread>

namespace App {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// How long the menu may take to load and set itself up, and how long a player waits after a
// press in the lobby for its animation to play out (the longest is the reward's celebration).
constexpr double kMenuLoadSeconds = 10.0;
constexpr double kLobbyPauseSeconds = 3.0;
constexpr int kMaxUnlocksPerVisit = 8;
constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

} // namespace

SimRun::SimRun(SaveSession& save, const SimOptions& options, TraceWriter& trace, const std::filesystem::path& assets)
    : _options(options), _game(save, options.Seed, assets), _observer(_game, trace),
      _pilot(_game.World(), _game.Input(), options.Seed), _lobby(_game) {
    _game.SetBotsPerStage(options.Bots);
    ShowTheScreen(_pilot, _game);
}

SimRun::~SimRun() {
    // The observer listens to the game's objects, which still raise events as they go (a
    // changer undone on a dead character): they go while it is there to hear them.
    _game.UnloadAllScenes();
}

void SimRun::Frame() {
    static const auto started = std::chrono::steady_clock::now();
    Core::World& world = _game.World();
    if (_game.Scenes().ActiveSceneName() != Menu::MenuSceneName)
        _pilot.Step();
    world.Step(kFrameSeconds);
    _observer.AfterFrame();
    PressExitWhenDue();
    if (_options.Realtime)
        std::this_thread::sleep_until(started + std::chrono::duration<double>(world.GetTime().UnscaledTimeAsDouble()));
}

bool SimRun::StepUntil(const std::function<bool()>& done, double seconds) {
    const double until = _game.World().GetTime().ElapsedTimeAsDouble() + seconds;
    while (!done()) {
        if (_game.World().GetTime().ElapsedTimeAsDouble() >= until)
            return false;
        Frame();
    }
    return true;
}

void SimRun::StepSeconds(double seconds) {
    StepUntil([] { return false; }, seconds);
}

bool SimRun::OpenMenu() {
    if (_game.Scenes().ActiveSceneName() != Menu::MenuSceneName)
        Menu::FancyLoad::LoadScene(_game.World(), std::string(Menu::MenuSceneName));
    if (StepUntil([this] { return _lobby.LobbyReady(); }, kMenuLoadSeconds))
        return true;
    Core::Log::Error("The lobby did not set itself up");
    _failure = "the lobby did not set itself up";
    return false;
}

// The pause menu's exit, pressed as soon as the chosen stage has started.
void SimRun::PressExitWhenDue() {
    Modes::BattleRoyale* mode = _game.Battle().Mode.Get();
    if (_options.ExitAtStage > 0 && !_exited && mode && mode->GameIsPlaying() &&
        mode->Info().Stage == _options.ExitAtStage) {
        _exited = true;
        mode->ExitBattle();
    }
}

bool SimRun::WaitForBattleEnd() {
    const int ended = _observer.BattlesEnded();
    if (StepUntil([&] { return _observer.BattlesEnded() > ended; }, _options.MaxSeconds))
        return true;
    Core::Log::Error("The battle did not end within {} game seconds", _options.MaxSeconds);
    _failure = fmt::format("no end within {} game seconds", _options.MaxSeconds);
    if (Modes::BattleRoyale* mode = _game.Battle().Mode.Get())
        _failure += fmt::format(" (stage {}, {} standing, zone {:.1f})", mode->Info().Stage,
                                mode->ActiveCharactersCount(), mode->Info().CurrentZoneRadius);
    else
        _failure += fmt::format(" (in the {} scene)", _game.Scenes().ActiveSceneName());
    return false;
}

// The battle the lobby has just started, played to its end and written down.
bool SimRun::FollowBattle(int map) {
    CareerBattle battle;
    battle.Map = map;
    battle.Branch = _game.Save().Values().SelectedMonsterBrunch();
    battle.FirstStage = _observer.Stages().size();
    const double started = _game.World().GetTime().ElapsedTimeAsDouble();
    _career.push_back(battle);
    const bool ended = WaitForBattleEnd();
    CareerBattle& played = _career.back();
    played.StageCount = _observer.Stages().size() - played.FirstStage;
    played.Statistics = _game.Save().Values().LBRStatistics();
    played.Result = !ended ? "unfinished" : (played.Statistics.WasLastBattleWinned ? "won" : "lost");
    played.GameSeconds = _game.World().GetTime().ElapsedTimeAsDouble() - started;
    if (!ended)
        played.Failure = _failure;
    if (_onBattleEnd)
        _onBattleEnd(played);
    return ended;
}

// One battle on the chosen map with the chosen monster, entered from the lobby.
bool SimRun::PlayOneBattle() {
    if (!OpenMenu())
        return false;
    _game.Save().Values().SetSelectedMonsterBrunch(_options.Branch);
    _game.MenuScene().Lobby->ToBattle(_options.Map);
    return FollowBattle(_options.Map);
}

// What a player does in the lobby before a battle: take the last battle's reward, the daily
// gift when it offers itself, and every baby the money pays for.
LobbyVisit SimRun::TendLobby() {
    Progression::SavedValues& values = _game.Save().Values();
    LobbyVisit visit;
    visit.MoneyBefore = values.Money();
    if (const std::optional<ShownReward> reward = _lobby.EndScreenReward(); reward && _lobby.ClaimEndScreenReward()) {
        visit.Reward = reward;
        StepSeconds(kLobbyPauseSeconds);
    }
    const int beforeGift = values.Money();
    if (_lobby.ClaimDailyGift()) {
        StepSeconds(kLobbyPauseSeconds);
        visit.Gift = values.Money() - beforeGift;
    }
    for (int i = 0; i < kMaxUnlocksPerVisit && _lobby.CanAffordBaby() && _lobby.ShowOfferedBaby(); ++i) {
        StepSeconds(kLobbyPauseSeconds);
        const int beforeUnlock = values.Money();
        if (!_lobby.UnlockAffordableBaby())
            break;
        StepSeconds(kLobbyPauseSeconds);
        visit.UnlockPrices.push_back(beforeUnlock - values.Money());
    }
    ReadSave(visit);
    return visit;
}

void SimRun::ReadSave(LobbyVisit& visit) {
    const Progression::SavedValues& values = _game.Save().Values();
    visit.Money = values.Money();
    visit.Level = values.Level();
    visit.Exp = values.Experience();
    visit.Unlocked.clear();
    for (int stage = 0; stage < 3; ++stage)
        for (int branch = 0; branch < 8; ++branch)
            if (values.IsMonsterUnlocked(branch, stage))
                visit.Unlocked.push_back(branch + 8 * stage);
    visit.Kept = values.IsKept();
}

// Days later the player comes back: the clock moves on and the lobby is opened afresh, so the
// gift sees the new day.
void SimRun::ComeBackLater() {
    Core::SimulatedWallClock* clock = _game.World().SimulatedClock();
    Menu::Lobby* before = _game.MenuScene().Lobby.Get();
    if (!clock || !before)
        return;
    clock->Advance(_options.DaysBetween * kSecondsPerDay);
    before->ReloadScene();
    StepUntil([&] { return _game.MenuScene().Lobby.Get() != before; }, kMenuLoadSeconds);
}

bool SimRun::PlayCareerBattle(int index) {
    if (!OpenMenu())
        return false;
    if (index > 0 && _options.DaysBetween > 0) {
        ComeBackLater();
        if (!OpenMenu())
            return false;
    }
    const LobbyVisit visit = TendLobby();
    if (_career.empty())
        _firstVisit = visit;
    else
        _career.back().After = visit;
    const std::optional<int> map = _lobby.StartBattleOnHighestMap();
    if (!map) {
        Core::Log::Error("Battle {}: the lobby offers no battle (no monster unlocked?)", index + 1);
        _failure = "the lobby offers no battle";
        return false;
    }
    return FollowBattle(*map);
}

bool SimRun::Play() {
    if (_options.Battles <= 0)
        return PlayOneBattle();
    for (int i = 0; i < _options.Battles; ++i)
        if (!PlayCareerBattle(i)) {
            // The report ends with the save as it stands, not with a visit that never came.
            if (!_career.empty())
                ReadSave(_career.back().After);
            return false;
        }
    // The last battle's reward is taken like the others'.
    if (!OpenMenu())
        return false;
    _career.back().After = TendLobby();
    return true;
}

} // namespace App
