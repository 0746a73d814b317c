#include "SimCommand.h"

#include "SaveSession.h"
#include "SimRun.h"
#include "TraceWriter.h"
#include "content/ContentError.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace App {
namespace {

void PrintReport(const std::vector<StageReport>& stages, const Modes::BRMatchStatistics& stats, bool ended,
                 bool exited) {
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
    if (exited)
        fmt::print("Left the battle through the pause menu; back in the menu\n");
    else if (ended)
        fmt::print("Battle over: {}, {} kills, level {}, {:.0f} s played; back in the menu\n",
                   stats.WasLastBattleWinned ? "won" : "lost", stats.KillsCount, stats.LocalLevel, stats.PlayTime);
    else
        fmt::print("Battle not finished\n");
}

nlohmann::ordered_json ReportJson(const SimOptions& options, const std::vector<StageReport>& stages,
                                  const Modes::BRMatchStatistics& stats, bool ended, bool exited,
                                  const std::string& lastScene) {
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
    out["exited"] = exited;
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
    std::unique_ptr<SimRun> run;
    try {
        run = std::make_unique<SimRun>(save, options, trace);
    } catch (const Content::ContentError& e) {
        fmt::print(stderr, "monster-royale: {}\n", e.what());
        return 1;
    }
    const bool ended = run->Play();
    const BattleObserver& observer = run->Observer();
    const bool exited = run->Exited();
    const Modes::BRMatchStatistics stats = save.Values().LBRStatistics();
    if (options.Json)
        fmt::print("{}\n", ReportJson(options, observer.Stages(), stats, observer.BattleEnded(), exited,
                                      observer.CurrentScene())
                               .dump(2));
    else
        PrintReport(observer.Stages(), stats, observer.BattleEnded(), exited);
    return ended ? 0 : 1;
}

} // namespace App
