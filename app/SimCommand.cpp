/*
 * Runs battles without a window and reports them as text or as one JSON document. RunSim either
 * hands over to RunReplay or plays a fresh SimRun on the player's save; in both cases a
 * BattleObserver gathers the stages while the game runs, and the report is built from it
 * afterwards. The statistics come from the saved values, so they are read only once play is over.
 * Errors go to stderr, and the exit code tells how the run went.
 */
#include "SimCommand.h"

#include "SaveSession.h"
#include "SimRun.h"
#include "TraceWriter.h"
#include "content/ContentError.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"
#include "replay/ReplaySession.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace App {
namespace {

// Leaving through the pause menu is tested before ended, so a run with both flags set is reported
// as left, without the won or lost line.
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
        // A stage without a result was cut short: it was left if the battle has ended, and is
        // unfinished otherwise.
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

// The ordered JSON type writes the keys in the order they are added here, so moving a line changes
// the output.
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

// Each index is shown as remainder and quotient by 8: 10 becomes "2/1". An empty list gives
// "none".
std::string LibraryList(const std::vector<int>& indices) {
    std::vector<std::string> names;
    for (int i : indices)
        names.push_back(fmt::format("{}/{}", i % 8, i / 8));
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, " "));
}

void PrintVisit(const LobbyVisit& v) {
    if (v.Reward)
        fmt::print("  Reward: {} exp, {} coins\n", v.Reward->Exp, v.Reward->Money);
    if (v.Gift > 0)
        fmt::print("  Daily gift: {} coins\n", v.Gift);
    for (int price : v.UnlockPrices)
        fmt::print("  Unlocked a baby for {} coins\n", price);
    fmt::print("  {}: {} coins, level {} ({} exp), unlocked {}\n", v.Kept ? "Saved" : "Not saved", v.Money, v.Level,
               v.Exp, LibraryList(v.Unlocked));
}

// stages is one flat list over all battles of the career; each battle marks its own part with
// FirstStage and StageCount.
void PrintCareer(const LobbyVisit& first, const std::vector<CareerBattle>& career,
                 const std::vector<StageReport>& stages) {
    fmt::print("In the lobby\n");
    PrintVisit(first);
    for (size_t i = 0; i < career.size(); ++i) {
        const CareerBattle& b = career[i];
        fmt::print("Battle {} on map {}: {} after {} stage{}", i + 1, b.Map, b.Result, b.StageCount,
                   b.StageCount == 1 ? "" : "s");
        // The level is that of the battle's last stage: FirstStage 3 with 2 stages reads
        // stages[4]. With no stages that index would fall before the battle's own part, hence the
        // test.
        if (b.StageCount > 0)
            fmt::print(", {} kills, level {} in the battle", b.Statistics.KillsCount,
                       stages[b.FirstStage + b.StageCount - 1].PlayerLevel);
        fmt::print("\n");
        PrintVisit(b.After);
    }
}

nlohmann::ordered_json VisitJson(const LobbyVisit& v) {
    nlohmann::ordered_json out = {{"money_before", v.MoneyBefore}};
    // Without a reward the key stays and holds null, which a reader can tell from a reward of
    // zero. The text report leaves the line out instead.
    out["reward"] = v.Reward ? nlohmann::ordered_json{{"exp", v.Reward->Exp}, {"money", v.Reward->Money}}
                             : nlohmann::ordered_json(nullptr);
    out["gift"] = v.Gift;
    out["unlock_prices"] = v.UnlockPrices;
    out["money"] = v.Money;
    out["level"] = v.Level;
    out["exp"] = v.Exp;
    out["unlocked"] = v.Unlocked;
    out["kept"] = v.Kept;
    return out;
}

nlohmann::ordered_json CareerJson(const LobbyVisit& first, const std::vector<CareerBattle>& career) {
    nlohmann::ordered_json out = {{"first_visit", VisitJson(first)}, {"battles", nlohmann::ordered_json::array()}};
    for (const CareerBattle& b : career)
        out["battles"].push_back({{"map", b.Map},
                                  {"result", b.Result},
                                  {"stages", b.StageCount},
                                  {"kills", b.Statistics.KillsCount},
                                  {"play_time", b.Statistics.PlayTime},
                                  {"after", VisitJson(b.After)}});
    return out;
}

} // namespace

// `sim --replay FILE`: a window run played again headless, frame by frame, on a copy of its save.
int RunReplay(const SimOptions& options) {
    std::string error;
    std::unique_ptr<ReplaySession> replay = ReplaySession::Open(options.ReplayPath, options.Assets(), error);
    if (!replay) {
        fmt::print(stderr, "monster-royale: {}\n", error);
        return 2;
    }
    // Opened before any frame is played, so an unwritable trace path ends the command with 2 at
    // once.
    TraceWriter trace(options.TracePath);
    if (trace.Failed()) {
        fmt::print(stderr, "monster-royale: cannot write the trace file {}\n", options.TracePath);
        return 2;
    }
    BattleObserver observer(replay->Game().Game(), trace);
    ReplayPlayer& player = replay->Player();
    // The callback holds a reference to observer, so the player must not step once this function
    // has returned.
    player.SetAfterStep([&observer] { observer.AfterFrame(); });
    const ReplayPlayer::Status status = player.PlayUntil(player.Frames());
    // Done by hand while observer and trace still exist; both are destroyed before replay, as they
    // are declared after it.
    replay->Game().Game().UnloadAllScenes();
    const Modes::BRMatchStatistics stats = replay->Game().Save().Values().LBRStatistics();
    if (options.Json) {
        nlohmann::ordered_json out =
            ReportJson(options, observer.Stages(), stats, observer.BattleEnded(), false, observer.CurrentScene());
        // Replaces the seed taken from the command line with the recorded one. The key exists
        // already, so it keeps its place at the top.
        out["seed"] = replay->File().Header.Seed;
        out["replay"] = {{"frames", player.Frame()}, {"of", player.Frames()}, {"out_of_step", player.Message()}};
        fmt::print("{}\n", out.dump(2));
    } else {
        PrintReport(observer.Stages(), stats, observer.BattleEnded(), false);
    }
    // A replay that went out of step still prints its report above; only then does the message go
    // to stderr and the exit code become 1.
    if (status == ReplayPlayer::Status::OutOfStep) {
        fmt::print(stderr, "monster-royale: {}\n", player.Message());
        return 1;
    }
    // Held back with JSON, so that stdout carries a single document.
    if (!options.Json)
        fmt::print("Replay played to its end: {} frames ({:.1f} s), every check as recorded\n", player.Frames(),
                   replay->File().Seconds());
    return 0;
}

int RunSim(const SimOptions& given, const std::string& dataDir) {
    // Decided before the save is opened: a replay does not use dataDir.
    if (!given.ReplayPath.empty())
        return RunReplay(given);
    const SimOptions options = ForSeed(given, given.Seed);
    // Comes before the save too, so a bad trace path ends the command before a save is opened or
    // created.
    TraceWriter trace(options.TracePath);
    if (trace.Failed()) {
        fmt::print(stderr, "monster-royale: cannot write the trace file {}\n", options.TracePath);
        return 2;
    }
    SaveSession save(dataDir);
    // Declared outside the try block because the run is used long after it; only its construction
    // is guarded, and a bad content file ends with 1.
    std::unique_ptr<SimRun> run;
    try {
        run = std::make_unique<SimRun>(save, options, trace, options.Assets());
    } catch (const Content::ContentError& e) {
        fmt::print(stderr, "monster-royale: {}\n", e.what());
        return 1;
    }
    const bool ended = run->Play();
    const BattleObserver& observer = run->Observer();
    const bool exited = run->Exited();
    const Modes::BRMatchStatistics stats = save.Values().LBRStatistics();
    if (options.Json) {
        nlohmann::ordered_json out =
            ReportJson(options, observer.Stages(), stats, observer.BattleEnded(), exited, observer.CurrentScene());
        // In JSON the career is added to the usual report, while in text it takes the report's
        // place.
        if (options.Battles > 0)
            out["career"] = CareerJson(run->FirstVisit(), run->Career());
        fmt::print("{}\n", out.dump(2));
    } else if (options.Battles > 0) {
        PrintCareer(run->FirstVisit(), run->Career(), observer.Stages());
    } else {
        PrintReport(observer.Stages(), stats, observer.BattleEnded(), exited);
    }
    // The exit code follows what Play returned, while the report's "ended" comes from the
    // observer.
    return ended ? 0 : 1;
}

} // namespace App
