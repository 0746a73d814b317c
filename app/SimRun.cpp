#include "SimRun.h"

#include "menu/FancyLoad.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"

#include <chrono>
#include <thread>

namespace App {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

} // namespace

SimRun::SimRun(SaveSession& save, const SimOptions& options, TraceWriter& trace, const std::filesystem::path& assets)
    : _options(options), _game(save, options.Seed, assets), _observer(_game, trace),
      _pilot(_game.World(), _game.Input(), options.Seed) {
    _game.SetBotsPerStage(options.Bots);
    _pilot.SetZoneSource([this]() -> std::optional<ZoneView> {
        Modes::BattleRoyale* mode = _game.Battle().Mode.Get();
        if (!mode || !mode->GameIsPlaying())
            return std::nullopt;
        return ZoneView{mode->Info().ZoneCenter, mode->Info().CurrentZoneRadius};
    });
    // In the hub, the way on is the battle zone marked on the ground.
    _pilot.SetDestination([this]() -> std::optional<Core::Vector3> {
        if (const Core::GameObject* zone = _game.Hub().BattleZone.Get())
            return zone->GetTransform().Position();
        return std::nullopt;
    });
}

// A fresh battle from the lobby's point of view: first stage, chosen map and monster.
void SimRun::StartBattle() {
    Progression::SavedValues& values = _game.Save().Values();
    values.SetCurrentStage(0);
    values.SetCurrentBattleMap(_options.Map);
    values.SetSelectedMonsterBrunch(_options.Branch);
    Modes::BattleRoyale::ResetMatchStatistics();
    Menu::FancyLoad::LoadScene(std::string(Modes::BattleSceneName));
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

bool SimRun::Play() {
    StartBattle();
    Core::World& world = _game.World();
    const auto started = std::chrono::steady_clock::now();
    while (!_observer.BattleEnded() && world.GetTime().ElapsedTimeAsDouble() < _options.MaxSeconds) {
        _pilot.Step();
        world.Step(kFrameSeconds);
        _observer.AfterFrame();
        PressExitWhenDue();
        if (_options.Realtime)
            std::this_thread::sleep_until(started +
                                          std::chrono::duration<double>(world.GetTime().UnscaledTimeAsDouble()));
    }
    if (!_observer.BattleEnded())
        Core::Log::Error("The battle did not end within {} game seconds", _options.MaxSeconds);
    return _observer.BattleEnded();
}

} // namespace App
