#include "SimCommand.h"

#include "Autopilot.h"
#include "BattleObserver.h"
#include "GameSetup.h"
#include "SaveSession.h"
#include "TraceWriter.h"
#include "content/ContentError.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"

#include <chrono>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace App {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

void PrintReport(const std::vector<StageReport>& stages, const Modes::BRMatchStatistics& stats, bool ended,
                 const std::string& lastScene) {
    for (const StageReport& s : stages) {
        fmt::print("Stage {} on map {} ({:.0f} s)\n", s.Stage, s.Map, s.Seconds);
        for (const std::string& line : s.KillLog)
            fmt::print("  {}\n", line);
        fmt::print("  You: {} kills, level {}", s.PlayerKills, s.PlayerLevel);
        if (!s.Evolutions.empty())
            fmt::print(", evolved into {}", fmt::join(s.Evolutions, ", then "));
        if (!s.Perks.empty())
            fmt::print(", perks {}", fmt::join(s.Perks, ", "));
        fmt::print("\n  Result: {}\n", !s.Result.empty() ? s.Result : (ended ? "left the battle" : "unfinished"));
    }
    if (ended)
        fmt::print("Battle over: {}, {} kills, level {}, {:.0f} s played\n", stats.WasLastBattleWinned ? "won" : "lost",
                   stats.KillsCount, stats.LocalLevel, stats.PlayTime);
    else if (lastScene == "Hub")
        fmt::print("On to the hub, where this simulation stops\n");
    else
        fmt::print("Battle not finished\n");
}

nlohmann::ordered_json ReportJson(const SimOptions& options, const std::vector<StageReport>& stages,
                                  const Modes::BRMatchStatistics& stats, bool ended, const std::string& lastScene) {
    nlohmann::ordered_json out;
    out["seed"] = options.Seed;
    out["map"] = options.Map;
    out["branch"] = options.Branch;
    out["stages"] = nlohmann::ordered_json::array();
    for (const StageReport& s : stages)
        out["stages"].push_back({{"stage", s.Stage},
                                 {"map", s.Map},
                                 {"seconds", s.Seconds},
                                 {"kill_log", s.KillLog},
                                 {"player_kills", s.PlayerKills},
                                 {"player_level", s.PlayerLevel},
                                 {"evolutions", s.Evolutions},
                                 {"perks", s.Perks},
                                 {"result", s.Result}});
    out["ended"] = ended;
    out["last_scene"] = lastScene;
    out["statistics"] = {{"PlayTime", stats.PlayTime},
                         {"LocalLevel", stats.LocalLevel},
                         {"KillsCount", stats.KillsCount},
                         {"WasLastBattleWinned", stats.WasLastBattleWinned}};
    return out;
}

} // namespace

int RunSim(const SimOptions& options, const std::string& dataDir) {
    TraceWriter trace(options.TracePath);
    if (trace.Failed()) {
        fmt::print(stderr, "monster-royale: cannot write the trace file {}\n", options.TracePath);
        return 2;
    }
    SaveSession save(dataDir);
    Progression::SavedValues& values = save.Values();
    // A fresh battle from the lobby's point of view: first stage, chosen map and monster.
    values.SetCurrentStage(0);
    values.SetCurrentBattleMap(options.Map);
    values.SetSelectedMonsterBrunch(options.Branch);

    std::unique_ptr<GameSetup> game;
    try {
        game = std::make_unique<GameSetup>(save, options.Seed, AssetsFolder());
    } catch (const Content::ContentError& e) {
        fmt::print(stderr, "monster-royale: {}\n", e.what());
        return 1;
    }
    game->SetBotsPerStage(options.Bots);
    BattleObserver observer(*game, trace);
    Autopilot pilot(game->World(), game->Input(), options.Seed);
    pilot.SetZoneSource([&]() -> std::optional<ZoneView> {
        Modes::BattleRoyale* mode = game->Battle().Mode.Get();
        if (!mode || !mode->GameIsPlaying())
            return std::nullopt;
        return ZoneView{mode->Info().ZoneCenter, mode->Info().CurrentZoneRadius};
    });

    Modes::BattleRoyale::ResetMatchStatistics();
    game->Scenes().LoadScene(std::string(Modes::BattleSceneName));
    const auto started = std::chrono::steady_clock::now();
    Core::World& world = game->World();
    // Until the hub lands, a battle ends with its first stage.
    auto done = [&] {
        return observer.BattleEnded() || (!observer.Stages().empty() && !observer.Stages().back().Result.empty() &&
                                          observer.CurrentScene() != Modes::BattleSceneName);
    };
    bool exited = false;
    while (!done() && world.GetTime().ElapsedTimeAsDouble() < options.MaxSeconds) {
        pilot.Step();
        world.Step(kFrameSeconds);
        observer.AfterFrame();
        // The pause menu's exit, pressed as soon as the chosen stage has started.
        Modes::BattleRoyale* mode = game->Battle().Mode.Get();
        if (options.ExitAtStage > 0 && !exited && mode && mode->GameIsPlaying() &&
            mode->Info().Stage == options.ExitAtStage) {
            exited = true;
            mode->ExitBattle();
        }
        if (options.Realtime) {
            auto due = started + std::chrono::duration<double>(world.GetTime().UnscaledTimeAsDouble());
            std::this_thread::sleep_until(due);
        }
    }
    if (!done())
        Core::Log::Error("The battle did not end within {} game seconds", options.MaxSeconds);

    const Modes::BRMatchStatistics stats = values.LBRStatistics();
    if (options.Json)
        fmt::print(
            "{}\n",
            ReportJson(options, observer.Stages(), stats, observer.BattleEnded(), observer.CurrentScene()).dump(2));
    else
        PrintReport(observer.Stages(), stats, observer.BattleEnded(), observer.CurrentScene());
    return done() ? 0 : 1;
}

} // namespace App
