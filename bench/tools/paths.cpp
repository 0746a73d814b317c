// paths: solves the queries of a grid benchmark scenario file with the game's searches and
// reports how many came out optimal, how fast they were solved, and what the per-map
// preparation costs.
//
//   paths [--data-dir DIR] [--search jump|landmark|plain|all] [--repeat N] [--limit N]
//         [--stride K] [--require-optimal] MAP SCEN
//
// Searches: "jump" is the game's (JumpPointSearch), "landmark" the A* with landmark bounds,
// "plain" the A* with the straight-line estimate only, the baseline the others are compared
// with. With several searches the repetitions interleave (each one solves the whole file in
// turn) and each search's median is reported with its ratio to the plain A*. Query times are
// search times only: the tables are built before the clock starts and timed on their own.
//
// Exit codes: 0 done, 1 a path was not optimal under --require-optimal, 2 bad arguments or a
// malformed file, 77 the benchmark data is not there (CTest counts that as skipped).

#include "platform/navigation/AStar.h"
#include "platform/navigation/GridMapFile.h"
#include "platform/navigation/JumpPointSearch.h"
#include "platform/navigation/JumpTable.h"
#include "platform/navigation/LandmarkTable.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Navigation;
using Clock = std::chrono::steady_clock;

constexpr int ExitNotOptimal = 1;
constexpr int ExitBadInput = 2;
constexpr int ExitNoData = 77;

// The files print lengths to about six digits, so equality is only up to a relative 1e-4.
bool IsOptimal(double length, double optimal) { return std::abs(length - optimal) <= 1e-4 * std::max(optimal, 1.0); }

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]));
}

// Describes one scenario that failed the check, with its line in the scenario file so that it can
// be looked up.
struct Mismatch {
    int Line;
    double Length;
    double Optimal;
    std::string Error; // why no path came back, if none did
};

// One search's runs over the chosen scenarios.
struct SearchRuns {
    std::string Name;
    std::function<Path(const GridGraph&, Core::Vector3, Core::Vector3)> FindPath;
    std::vector<double> Seconds;
    int Optimal = 0;
    std::uint64_t Expansions = 0;
    std::optional<Mismatch> FirstMismatch;
};

// Solves every scenario once; the first run also checks the lengths.
void SolveAll(SearchRuns& runs, const GridGraph& graph, const std::vector<GridScenario>& scenarios) {
    const bool first = runs.Seconds.empty();
    std::vector<Path> paths(first ? scenarios.size() : 0);
    std::uint64_t expansions = 0;
    const auto begin = Clock::now();
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const GridScenario& s = scenarios[i];
        Path path = runs.FindPath(graph, graph.CellCentre({s.StartX, s.StartY}), graph.CellCentre({s.GoalX, s.GoalY}));
        expansions += path.Expansions;
        if (first)
            paths[i] = std::move(path);
    }
    runs.Seconds.push_back(Seconds(begin));
    if (!first)
        return;
    runs.Expansions = expansions;
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const double length = paths[i].Length();
        if (!paths[i].Error && IsOptimal(length, scenarios[i].OptimalLength))
            ++runs.Optimal;
        else if (!runs.FirstMismatch)
            runs.FirstMismatch = Mismatch{scenarios[i].Line, length, scenarios[i].OptimalLength, paths[i].ErrorLog};
    }
}

// The tables a map switch builds, each timed on its own (median of the repetitions).
void ReportPreparation(const std::string& mapName, const GridGraph& graph, int repeat) {
    std::vector<double> landmarkSeconds;
    std::vector<double> jumpSeconds;
    std::size_t landmarkBytes = 0;
    std::size_t jumpBytes = 0;
    for (int r = 0; r < repeat; ++r) {
        auto begin = Clock::now();
        const LandmarkTable landmarks(graph);
        landmarkSeconds.push_back(Seconds(begin));
        begin = Clock::now();
        const JumpTable jumps(graph);
        jumpSeconds.push_back(Seconds(begin));
        landmarkBytes = landmarks.MemoryBytes();
        jumpBytes = jumps.MemoryBytes();
    }
    const double mb = 1.0 / (1024.0 * 1024.0);
    fmt::print("{}: preparation (median of {}): landmarks {:.1f} ms, {:.1f} MB; jump table {:.1f} ms, {:.1f} MB; "
               "{}x{} cells, {} walkable\n",
               mapName, repeat, Median(landmarkSeconds) * 1e3, static_cast<double>(landmarkBytes) * mb,
               Median(jumpSeconds) * 1e3, static_cast<double>(jumpBytes) * mb, graph.Width(), graph.Depth(),
               graph.WalkableCount());
}

std::vector<SearchRuns> ChosenSearches(const std::string& choice) {
    auto jump = std::make_shared<JumpPointSearch>();
    auto landmark = std::make_shared<AStar>();
    auto plain = std::make_shared<AStar>(AStar::Estimate::StraightLine);
    std::vector<SearchRuns> all;
    // The baseline first, so every ratio has it.
    all.push_back({"plain", [plain](auto& g, auto a, auto b) { return plain->FindPath(g, a, b); }, {}, 0, 0, {}});
    all.push_back(
        {"landmark", [landmark](auto& g, auto a, auto b) { return landmark->FindPath(g, a, b); }, {}, 0, 0, {}});
    all.push_back({"jump", [jump](auto& g, auto a, auto b) { return jump->FindPath(g, a, b); }, {}, 0, 0, {}});
    if (choice == "all")
        return all;
    std::vector<SearchRuns> one;
    for (SearchRuns& runs : all)
        if (runs.Name == choice)
            one.push_back(std::move(runs));
    return one;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves a grid benchmark scenario file and reports optimality and speed"};
    std::optional<std::string> dataDir;
    std::size_t limit = 0;
    std::size_t stride = 1;
    int repeat = 1;
    std::string search = "jump";
    bool requireOptimal = false;
    std::string mapArg;
    std::string scenArg;
    app.add_option("--data-dir", dataDir, "Folder that MAP and SCEN are relative to");
    app.add_option("--search", search, "Which search to run")
        ->check(CLI::IsMember({"jump", "landmark", "plain", "all"}));
    app.add_option("--repeat", repeat, "Solve the file this many times and report medians")->check(CLI::Range(1, 1000));
    app.add_option("--limit", limit, "Solve at most this many scenarios")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 30));
    app.add_option("--stride", stride, "Solve every K-th scenario only")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 30));
    app.add_flag("--require-optimal", requireOptimal, "Exit with 1 unless every path has the optimal length");
    app.add_option("MAP", mapArg, "The .map file")->required();
    app.add_option("SCEN", scenArg, "The .scen file")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : ExitBadInput;
    }

    fs::path mapFile = mapArg;
    fs::path scenFile = scenArg;
    if (dataDir) {
        std::error_code ec;
        if (dataDir->empty() || !fs::is_directory(*dataDir, ec)) {
            fmt::print(stderr, "bench data not found at '{}'\n", *dataDir);
            return ExitNoData;
        }
        mapFile = fs::path(*dataDir) / mapFile;
        scenFile = fs::path(*dataDir) / scenFile;
    }
    for (const fs::path& file : {mapFile, scenFile}) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            fmt::print(stderr, "bench data not found: {}\n", file.string());
            return ExitNoData;
        }
    }

    GridMap map;
    std::vector<GridScenario> all;
    std::string error;
    if (!GridMapFile::ReadMap(mapFile, map, error) || !GridMapFile::ReadScenarios(scenFile, all, error) ||
        !GridMapFile::CheckScenarios(map, all, error)) {
        fmt::print(stderr, "paths: {}\n", error);
        return ExitBadInput;
    }
    std::vector<GridScenario> scenarios;
    for (std::size_t i = 0; i < all.size() && (limit == 0 || scenarios.size() < limit); i += stride)
        scenarios.push_back(all[i]);

    const GridGraph graph = GridMapFile::ToGraph(map, mapFile.stem().string());
    ReportPreparation(mapArg, graph, repeat);
    graph.Prepare();

    std::vector<SearchRuns> searches = ChosenSearches(search);
    for (int r = 0; r < repeat; ++r)
        for (SearchRuns& runs : searches)
            SolveAll(runs, graph, scenarios);

    const auto count = static_cast<double>(scenarios.size());
    const double plainRate = searches.front().Name == "plain" ? count / Median(searches.front().Seconds) : 0.0;
    bool allOptimal = true;
    for (const SearchRuns& runs : searches) {
        const double seconds = Median(runs.Seconds);
        const double rate = seconds > 0.0 ? count / seconds : 0.0;
        const std::string ratio = plainRate > 0.0 ? fmt::format(", {:.1f}x plain", rate / plainRate) : "";
        fmt::print("{}: {}: {} scenarios, {} optimal, {:.4f} s, {:.0f} queries/s{}, {:.1f} expansions/query\n", mapArg,
                   runs.Name, scenarios.size(), runs.Optimal, seconds, rate, ratio,
                   count > 0 ? static_cast<double>(runs.Expansions) / count : 0.0);
        allOptimal = allOptimal && runs.Optimal == static_cast<int>(scenarios.size());
        if (const auto& m = runs.FirstMismatch; m && m->Error.empty())
            fmt::print(stderr, "paths: {}: first non-optimal scenario at line {}: length {:.5f}, optimal {:.5f}\n",
                       runs.Name, m->Line, m->Length, m->Optimal);
        else if (m)
            fmt::print(stderr, "paths: {}: first non-optimal scenario at line {}: {}, optimal {:.5f}\n", runs.Name,
                       m->Line, m->Error, m->Optimal);
    }
    return requireOptimal && !allOptimal ? ExitNotOptimal : 0;
}
