// Grid searches on public grid benchmark maps: each iteration solves the whole scenario file
// of a map, so the figures average over short and long queries alike. The tables a map gets
// for its searches are built when the map is loaded, and timed on their own.
// (bench/tools/paths measures all three searches side by side, with ratios to plain A*.)

#include "platform/navigation/AStar.h"
#include "platform/navigation/GridMapFile.h"
#include "platform/navigation/JumpPointSearch.h"
#include "platform/navigation/JumpTable.h"
#include "platform/navigation/LandmarkTable.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace Navigation;

// Load fills this in step by step, so when Ok is false the Scenarios may already be partly or
// wholly read. Callers check Ok before they touch the graph and report Error instead.
struct LoadedMap {
    bool Ok = false;
    std::string Error;
    // An empty graph stands here so that a cache entry can exist before any file is read; Load
    // assigns the real one.
    GridGraph Graph{"", {}, 0, 0, 1.0f};
    std::vector<GridScenario> Scenarios;
};

// Maps are read once per process; the benchmark repeats only the searches.
const LoadedMap& Load(const std::string& name) {
    // Callers keep references to entries while other maps are added later; std::map never moves
    // its nodes, so those references stay valid.
    static std::map<std::string, LoadedMap> cache;
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    // The entry is inserted before anything can fail, so a failed load is cached too: the next
    // benchmark on that map gets the same Error without reading the files again.
    LoadedMap& loaded = cache[name];
    const std::filesystem::path dataDir = MR_BENCH_DATA_DIR;
    const auto mapFile = dataDir / "maps" / (name + ".map");
    const auto scenFile = dataDir / "scenarios" / (name + ".map.scen");
    // An empty data folder is tested by itself, since the joined path would then be relative and
    // could match a file under the working directory.
    if (dataDir.empty() || !std::filesystem::is_regular_file(mapFile)) {
        loaded.Error = "bench data not found: " + (dataDir.empty() ? std::string("no data folder") : mapFile.string());
        return loaded;
    }
    GridMap map;
    // The order matters: the scenarios are checked against the map, so both must have been read
    // first, and the || chain stops at the first failure with Ok still false.
    if (!GridMapFile::ReadMap(mapFile, map, loaded.Error) ||
        !GridMapFile::ReadScenarios(scenFile, loaded.Scenarios, loaded.Error) ||
        !GridMapFile::CheckScenarios(map, loaded.Scenarios, loaded.Error))
        return loaded;
    loaded.Graph = GridMapFile::ToGraph(map, name);
    // Prepared once here, before any benchmark enters its timed loop, so the first search does not
    // carry that cost.
    loaded.Graph.Prepare();
    loaded.Ok = true;
    return loaded;
}

// One iteration is the whole scenario file, so the time shown is per file, not per query. One
// solver serves every query of the run, so whatever it keeps between calls carries over.
template <class Search> void SolveScenarioFile(benchmark::State& state, const std::string& name) {
    const LoadedMap& loaded = Load(name);
    if (!loaded.Ok) {
        state.SkipWithError(loaded.Error.c_str());
        return;
    }
    const GridGraph& graph = loaded.Graph;
    Search solver;
    std::uint64_t expansions = 0;
    std::uint64_t queries = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const GridScenario& s : loaded.Scenarios) {
            // FindPath takes world positions, so each scenario's start and goal cells are turned
            // into their centres first.
            Path path =
                solver.FindPath(graph, graph.CellCentre({s.StartX, s.StartY}), graph.CellCentre({s.GoalX, s.GoalY}));
            benchmark::DoNotOptimize(path.Waypoints.data());
            expansions += path.Expansions;
        }
        queries += loaded.Scenarios.size();
    }
    // Wall time of the whole loop, including the cell conversions. With 0.5 s and 2,000,000
    // expansions, ns/expansion comes to 250.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double q = static_cast<double>(queries);
    const double e = static_cast<double>(expansions);
    // The library divides a rate by the run's CPU time unless told otherwise, while ns/expansion
    // rests on the wall clock above, so the two need not agree exactly.
    state.counters["queries/s"] = benchmark::Counter(q, benchmark::Counter::kIsRate);
    state.counters["expansions/query"] = benchmark::Counter(q > 0 ? e / q : 0.0);
    // Timed here because the library's inverted rates print as seconds.
    state.counters["ns/expansion"] = benchmark::Counter(e > 0 ? seconds * 1e9 / e : 0.0);
}

// What a map switch pays: regions, landmark placement and distances; or the jump table.
template <class Table> void BuildTable(benchmark::State& state, const std::string& name) {
    const LoadedMap& loaded = Load(name);
    if (!loaded.Ok) {
        state.SkipWithError(loaded.Error.c_str());
        return;
    }
    for (auto _ : state) {
        // The table is also destroyed inside the iteration, so freeing it is part of the measured
        // time.
        const Table table(loaded.Graph);
        benchmark::DoNotOptimize(&table);
    }
    state.counters["nodes"] = loaded.Graph.WalkableCount();
}

void BM_AStarLak303d(benchmark::State& state) { SolveScenarioFile<AStar>(state, "dao/lak303d"); }
void BM_AStarHtChantry(benchmark::State& state) { SolveScenarioFile<AStar>(state, "da2/ht_chantry"); }
void BM_AStarRooms32(benchmark::State& state) { SolveScenarioFile<AStar>(state, "rooms/32room_000"); }

BENCHMARK(BM_AStarLak303d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AStarHtChantry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AStarRooms32)->Unit(benchmark::kMillisecond);

void BM_JumpLak303d(benchmark::State& state) { SolveScenarioFile<JumpPointSearch>(state, "dao/lak303d"); }
void BM_JumpHtChantry(benchmark::State& state) { SolveScenarioFile<JumpPointSearch>(state, "da2/ht_chantry"); }
void BM_JumpRooms32(benchmark::State& state) { SolveScenarioFile<JumpPointSearch>(state, "rooms/32room_000"); }
// The three maps from here on are searched by jump points only; the three before repeat the A*
// maps, so those pairs can be compared.
void BM_JumpBigGameHunters(benchmark::State& state) { SolveScenarioFile<JumpPointSearch>(state, "sc1/BigGameHunters"); }
void BM_JumpMaze512(benchmark::State& state) { SolveScenarioFile<JumpPointSearch>(state, "mazes/maze512-4-0"); }
void BM_JumpRandom512(benchmark::State& state) { SolveScenarioFile<JumpPointSearch>(state, "random/random512-25-0"); }

BENCHMARK(BM_JumpLak303d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpHtChantry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpRooms32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpBigGameHunters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpMaze512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpRandom512)->Unit(benchmark::kMillisecond);

void BM_LandmarksLak303d(benchmark::State& state) { BuildTable<LandmarkTable>(state, "dao/lak303d"); }
void BM_LandmarksBigGameHunters(benchmark::State& state) { BuildTable<LandmarkTable>(state, "sc1/BigGameHunters"); }
void BM_JumpTableBigGameHunters(benchmark::State& state) { BuildTable<JumpTable>(state, "sc1/BigGameHunters"); }

// Each iteration here is a single table build, so these milliseconds are not on the same scale as
// the searches' per-file times.
BENCHMARK(BM_LandmarksLak303d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandmarksBigGameHunters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpTableBigGameHunters)->Unit(benchmark::kMillisecond);

} // namespace
