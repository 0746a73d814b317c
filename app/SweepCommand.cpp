#include "SweepCommand.h"

#include "BattleRecord.h"
#include "SaveSession.h"
#include "SimRun.h"
#include "SweepSummary.h"
#include "TraceWriter.h"
#include "platform/navigation/LandmarkCache.h"
#include "platform/store/DataFolder.h"
#include "report/BalanceReport.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace App {
namespace {

namespace fs = std::filesystem;

constexpr const char* RecordsFile = SweepRecordsFile;
constexpr const char* CrashFile = "crash.txt";
constexpr const char* LogFile = "sim.log";
constexpr const char* TraceFile = "trace.jsonl";
// A worker's exit status when its battle threw (the reason is in its crash file).
constexpr int ThrewStatus = 3;

// ---------------------------------------------------------------------------------------------
// The worker: one seed, in its own process and folder.

// battle: 1-based in a career, 0 for a single battle.
BattleRecord RecordOf(const CareerBattle& b, const SimOptions& options, const SimRun& run, int battle) {
    BattleRecord r;
    r.Seed = options.Seed;
    r.Map = b.Map;
    r.Branch = b.Branch;
    r.Bots = options.Bots;
    r.Battle = battle;
    r.Finished = b.Result != "unfinished";
    r.Won = b.Result == "won";
    r.Stages = static_cast<int>(b.StageCount);
    r.GameSeconds = b.GameSeconds;
    const std::vector<StageReport>& stages = run.Observer().Stages();
    for (size_t i = b.FirstStage; i < b.FirstStage + b.StageCount && i < stages.size(); ++i)
        r.Kills += stages[i].PlayerKills;
    r.Cause = b.Failure;
    return r;
}

} // namespace

// Writes each battle's record as it ends, so a crash later in a career keeps the ones before.
void PlaySeed(const SimOptions& options, const std::filesystem::path& folder) {
    std::ofstream records(folder / RecordsFile, std::ios::trunc);
    SaveSession save(folder.string());
    // A sweep asked for a balance report gives each worker a trace, which the report reads.
    TraceWriter trace(options.TracePath);
    SimRun run(save, options, trace, options.Assets());
    // The battles of a sweep share the maps' landmark tables, kept in the sweep's folder: each
    // map's is built by the first battle on it. (The run's set-up chose its own data folder;
    // the tables are first needed when a battle starts.)
    Navigation::LandmarkCache::SetFolder(folder.parent_path() / "cache");
    const bool career = options.Battles > 0;
    int written = 0;
    run.SetOnBattleEnd([&](const CareerBattle& b) {
        ++written;
        records << ToJson(RecordOf(b, options, run, career ? written : 0)).dump() << std::endl;
    });
    run.Play();
    // A failure outside any battle (the lobby) still leaves a line for the battle it kept from
    // starting.
    if (!run.Failure().empty() && (run.Career().empty() || run.Career().back().Result != "unfinished")) {
        BattleRecord r;
        r.Seed = options.Seed;
        r.Map = options.Map;
        r.Branch = options.Branch;
        r.Bots = options.Bots;
        r.Battle = career ? written + 1 : 0;
        r.Cause = run.Failure();
        records << ToJson(r).dump() << std::endl;
    }
}

namespace {

[[noreturn]] void RunWorker(const SeedPlayer& player, const SimOptions& options, const fs::path& folder) {
    // The game's log and anything the process says on its way down go to the seed's folder.
    const int log = ::open((folder / LogFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    }
    int status = 0;
    try {
        player(options, folder);
    } catch (const std::exception& e) {
        std::ofstream(folder / CrashFile) << "exception: " << e.what();
        status = ThrewStatus;
    }
    std::fflush(nullptr);
    ::_exit(status);
}

// ---------------------------------------------------------------------------------------------
// The parent: hands seeds to workers and adds up what they leave.

struct Worker {
    SimOptions Options;
    fs::path Folder;
};

std::string CrashCause(int status, const fs::path& folder) {
    if (WIFSIGNALED(status))
        return fmt::format("signal {} ({})", WTERMSIG(status), ::strsignal(WTERMSIG(status)));
    std::ifstream crash(folder / CrashFile);
    std::string cause;
    if (crash && std::getline(crash, cause) && !cause.empty())
        return cause;
    return fmt::format("exit status {}", WIFEXITED(status) ? WEXITSTATUS(status) : status);
}

// The records a finished worker left, and one for the battle it died in, if it did.
std::vector<BattleRecord> Collect(const Worker& w, int status) {
    std::vector<BattleRecord> records;
    std::ifstream file(w.Folder / RecordsFile);
    for (std::string line; std::getline(file, line);) {
        try {
            records.push_back(RecordFromJson(nlohmann::json::parse(line)));
        } catch (const nlohmann::json::exception&) {
            break; // a line cut short by the crash
        }
    }
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!clean) {
        BattleRecord r;
        r.Seed = w.Options.Seed;
        r.Map = w.Options.Map;
        r.Branch = w.Options.Branch;
        r.Bots = w.Options.Bots;
        r.Battle = w.Options.Battles > 0 ? static_cast<int>(records.size()) + 1 : 0;
        r.Crashed = true;
        r.Cause = CrashCause(status, w.Folder);
        records.push_back(r);
    }
    return records;
}

void DrawProgress(uint64_t done, uint64_t total, const SweepSummary& summary) {
    constexpr int Width = 30;
    const int filled = total > 0 ? static_cast<int>(done * Width / total) : Width;
    fmt::print(stderr, "\r[{}{}] {}/{} seeds, {} unfinished, {} crashed", std::string(filled, '#'),
               std::string(Width - filled, '.'), done, total, summary.Unfinished(), summary.Crashed());
    std::fflush(stderr);
}

// What the sweep played, as a command that plays it again (shown in its report).
std::string SweepCommandLine(const SimOptions& battle, const SweepOptions& sweep) {
    const auto choice = [](int value) {
        return value == SimOptions::FromSeed ? std::string("all") : std::to_string(value);
    };
    std::string line = fmt::format("monster-royale sim --seeds {} --map {} --branch {} --bots {}", sweep.Seeds,
                                   choice(battle.Map), choice(battle.Branch), battle.Bots);
    if (battle.Battles > 0)
        line += fmt::format(" --battles {}", battle.Battles);
    if (battle.DaysBetween > 0)
        line += fmt::format(" --days-between {}", battle.DaysBetween);
    if (!battle.AssetsOverride.empty())
        line += " --assets-override " + battle.AssetsOverride;
    return line;
}

// The balance report of the sweep's battles, from each seed's trace beside its records.
bool WriteReport(const SimOptions& battle, const ReportRequest& request, const fs::path& base,
                 const std::map<uint64_t, std::vector<BattleRecord>>& records) {
    std::vector<BattleFacts> facts;
    std::string error;
    for (const auto& [seed, seedRecords] : records)
        if (!ReadSeedFacts(base / fmt::format("seed-{}", seed) / TraceFile, seedRecords, facts, error)) {
            fmt::print(stderr, "monster-royale: the balance report: {}\n", error);
            return false;
        }
    if (!WriteBalanceReport(facts, ReadMonsterNames(battle.Assets()), request, error)) {
        fmt::print(stderr, "monster-royale: the balance report: {}\n", error);
        return false;
    }
    fmt::print(stderr, "Balance report: {}\n", (request.Folder / "report.html").string());
    return true;
}

} // namespace

int RunSweep(const SimOptions& battle, const SweepOptions& sweep, const std::string& dataDir) {
    return RunSweep(battle, sweep, dataDir, PlaySeed);
}

int RunSweep(const SimOptions& battle, const SweepOptions& sweep, const std::string& dataDir,
             const SeedPlayer& player) {
    const auto range = sweep.SeedRange();
    if (!range) {
        fmt::print(stderr, "monster-royale: --seeds {}: expected A-B with A <= B\n", sweep.Seeds);
        return 2;
    }
    const Store::DataFolderResult base = Store::DataFolder::Locate(dataDir);
    if (!base.Ok()) {
        fmt::print(stderr, "monster-royale: {}\n", base.Error);
        return 2;
    }
    std::optional<ReportRequest> report;
    if (!sweep.ReportFolder.empty()) {
        report.emplace();
        report->Folder = sweep.ReportFolder;
        report->Command = SweepCommandLine(battle, sweep);
        std::string error;
        if (!sweep.ComparePath.empty() && !ReadPreviousReport(sweep.ComparePath, report->Previous.emplace(), error)) {
            fmt::print(stderr, "monster-royale: --compare: {}\n", error);
            return 2;
        }
    }
    std::map<uint64_t, std::vector<BattleRecord>> reported;
    const auto [first, last] = *range;
    const uint64_t total = last - first + 1;
    const int workers = sweep.WorkerCount();
    const bool progress = ::isatty(STDERR_FILENO) != 0;
    const auto started = std::chrono::steady_clock::now();

    SweepSummary summary;
    // Lines go out in seed order, whichever worker ends first.
    std::map<uint64_t, std::vector<BattleRecord>> waiting;
    uint64_t nextToPrint = first;
    const auto flush = [&] {
        for (auto it = waiting.find(nextToPrint); it != waiting.end(); it = waiting.find(nextToPrint)) {
            if (battle.Json)
                for (const BattleRecord& r : it->second)
                    fmt::print("{}\n", ToJson(r).dump());
            waiting.erase(it);
            ++nextToPrint;
        }
        std::fflush(stdout);
    };

    std::map<pid_t, Worker> running;
    uint64_t next = first;
    uint64_t done = 0;
    while (next <= last || !running.empty()) {
        while (next <= last && static_cast<int>(running.size()) < workers) {
            Worker w{ForSeed(battle, next), base.Path / fmt::format("seed-{}", next)};
            if (report)
                w.Options.TracePath = (w.Folder / TraceFile).string();
            std::error_code error;
            fs::create_directories(w.Folder, error);
            fs::remove(w.Folder / CrashFile, error);
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0)
                RunWorker(player, w.Options, w.Folder);
            if (pid < 0) {
                fmt::print(stderr, "monster-royale: cannot start a worker: {}\n", std::strerror(errno));
                if (running.empty())
                    return 2;
                break;
            }
            running.emplace(pid, std::move(w));
            ++next;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const auto it = running.find(pid);
        if (it == running.end())
            continue;
        std::vector<BattleRecord> records = Collect(it->second, status);
        for (const BattleRecord& r : records)
            summary.Add(r);
        if (report)
            reported[it->second.Options.Seed] = records;
        waiting.emplace(it->second.Options.Seed, std::move(records));
        running.erase(it);
        ++done;
        flush();
        if (progress)
            DrawProgress(done, total, summary);
    }
    if (progress)
        fmt::print(stderr, "\r\033[K");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (battle.Json)
        fmt::print("{}\n", summary.Json(wall).dump());
    else
        summary.Print(stdout, wall, workers);
    if (report && !WriteReport(battle, *report, base.Path, reported))
        return 1;
    return summary.AllFinished() ? 0 : 1;
}

} // namespace App
