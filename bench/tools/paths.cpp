// paths: solves the queries of a grid benchmark scenario file with the game's A* and reports
// how many came out optimal and how fast they were solved.
//
//   paths [--data-dir DIR] [--limit N] [--require-optimal] MAP SCEN
//
// Exit codes: 0 done, 1 a path was not optimal under --require-optimal, 2 bad arguments or a
// malformed file, 77 the benchmark data is not there (CTest counts that as skipped).

#include "platform/navigation/AStar.h"
#include "platform/navigation/GridMapFile.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Navigation;

constexpr int ExitNotOptimal = 1;
constexpr int ExitBadInput = 2;
constexpr int ExitNoData = 77;

// The files print lengths to about six digits, so equality is only up to a relative 1e-4.
bool IsOptimal(double length, double optimal) { return std::abs(length - optimal) <= 1e-4 * std::max(optimal, 1.0); }

// Describes one scenario that failed the check, with its line in the scenario file so that it can
// be looked up.
struct Mismatch {
    int Line;
    double Length;
    double Optimal;
    std::string Error; // why no path came back, if none did
};

struct RunResult {
    int Scenarios = 0;
    int Optimal = 0;
    double Seconds = 0.0;
    std::uint64_t Expansions = 0;
    // Empty when every path was optimal; later mismatches only lower the Optimal count.
    std::optional<Mismatch> FirstMismatch;
};

// Works in two passes: the timed loop only searches and stores raw results, and the comparison
// with the expected lengths runs after the clock has stopped.
RunResult Solve(const GridGraph& graph, const std::vector<GridScenario>& scenarios, std::size_t limit) {
    RunResult result;
    AStar solver;
    const std::size_t count = std::min(limit, scenarios.size());
    // Sized before the clock starts, so the timed loop never grows them.
    std::vector<double> lengths(count);
    std::vector<std::string> errors(count);
    // Nothing here calls graph.Landmarks() beforehand, as PathfindingBench does, so the table
    // built on the first search counts towards the measured time.
    const auto begin = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        const GridScenario& s = scenarios[i];
        const Path path =
            solver.FindPath(graph, graph.CellCentre({s.StartX, s.StartY}), graph.CellCentre({s.GoalX, s.GoalY}));
        lengths[i] = path.Length();
        // An empty entry means that a path came back; the second pass tells failures apart by this
        // text.
        if (path.Error)
            errors[i] = path.ErrorLog;
        result.Expansions += path.Expansions;
    }
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    result.Scenarios = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The error is tested first because a failed search may still have a length that fits,
        // such as 0 where the optimum is 0. The tolerance grows with the optimum: for 200 it is
        // 0.02, and below 1 it stays at 0.0001. A path that is too short fails as well.
        if (errors[i].empty() && IsOptimal(lengths[i], scenarios[i].OptimalLength))
            ++result.Optimal;
        else if (!result.FirstMismatch)
            result.FirstMismatch = Mismatch{scenarios[i].Line, lengths[i], scenarios[i].OptimalLength, errors[i]};
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves a grid benchmark scenario file and reports optimality and speed"};
    // Optional, so that an option given as an empty string, which ends with ExitNoData, differs
    // from one left out, which uses MAP and SCEN as they stand.
    std::optional<std::string> dataDir;
    // 0 stands for no limit. The range check refuses an explicit 0, so the two cannot be confused.
    std::size_t limit = 0;
    bool requireOptimal = false;
    std::string mapArg;
    std::string scenArg;
    app.add_option("--data-dir", dataDir, "Folder that MAP and SCEN are relative to");
    app.add_option("--limit", limit, "Solve at most this many scenarios")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 30));
    app.add_flag("--require-optimal", requireOptimal, "Exit with 1 unless every path has the optimal length");
    app.add_option("MAP", mapArg, "The .map file")->required();
    app.add_option("SCEN", scenArg, "The .scen file")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or error text and returns 0 for --help; the library's other codes
        // are folded into ExitBadInput.
        return app.exit(e) == 0 ? 0 : ExitBadInput;
    }

    fs::path mapFile = mapArg;
    fs::path scenFile = scenArg;
    if (dataDir) {
        // With an error_code the check returns false on a file system error instead of throwing.
        std::error_code ec;
        if (dataDir->empty() || !fs::is_directory(*dataDir, ec)) {
            fmt::print(stderr, "bench data not found at '{}'\n", *dataDir);
            return ExitNoData;
        }
        // An absolute MAP or SCEN replaces the folder, as operator/ does for absolute right-hand
        // paths.
        mapFile = fs::path(*dataDir) / mapFile;
        scenFile = fs::path(*dataDir) / scenFile;
    }
    // Checked before any parsing, so that an absent file gives 77 and only a file that is present
    // but unreadable as data gives 2.
    for (const fs::path& file : {mapFile, scenFile}) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            fmt::print(stderr, "bench data not found: {}\n", file.string());
            return ExitNoData;
        }
    }

    GridMap map;
    std::vector<GridScenario> scenarios;
    std::string error;
    // The order matters: the check needs both the map and the scenarios, and || stops at the first
    // failure, so error holds that step's message.
    if (!GridMapFile::ReadMap(mapFile, map, error) || !GridMapFile::ReadScenarios(scenFile, scenarios, error) ||
        !GridMapFile::CheckScenarios(map, scenarios, error)) {
        fmt::print(stderr, "paths: {}\n", error);
        return ExitBadInput;
    }

    const GridGraph graph = GridMapFile::ToGraph(map, mapFile.stem().string());
    const RunResult run = Solve(graph, scenarios, limit == 0 ? scenarios.size() : limit);
    // The guards avoid dividing by zero when there are no scenarios or the clock saw no time pass.
    const double perSecond = run.Seconds > 0.0 ? run.Scenarios / run.Seconds : 0.0;
    const double perQuery = run.Scenarios > 0 ? static_cast<double>(run.Expansions) / run.Scenarios : 0.0;
    fmt::print("{}: {} scenarios, {} optimal, {:.4f} s, {:.0f} queries/s, {:.1f} expansions/query\n", mapArg,
               run.Scenarios, run.Optimal, run.Seconds, perSecond, perQuery);
    // Reported even without --require-optimal, and on stderr, so the summary on stdout stays a
    // single line. A search that failed shows its error in place of a length.
    if (const auto& m = run.FirstMismatch; m && m->Error.empty())
        fmt::print(stderr, "paths: first non-optimal scenario at line {}: length {:.5f}, optimal {:.5f}\n", m->Line,
                   m->Length, m->Optimal);
    else if (m)
        fmt::print(stderr, "paths: first non-optimal scenario at line {}: {}, optimal {:.5f}\n", m->Line, m->Error,
                   m->Optimal);
    // With no scenarios both counts are 0, so the result is 0.
    return requireOptimal && run.Optimal != run.Scenarios ? ExitNotOptimal : 0;
}
