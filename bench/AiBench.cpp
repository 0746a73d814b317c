// The bots' AI at battle scale: 100 bots in the battle-royale graph on a public grid benchmark
// map, either all on screen or all off screen.
//
// How it measures: after three warm-up seconds (the first random tick delays and the first
// round of paths), each iteration simulates one second (60 frames, as the game steps). The
// reported time is the AI's own share of it: controller ticks (with their conditions and
// actions) and the path results pass of every frame (searches plus the chase's callbacks). Bots are invulnerable, so
// none dies and the load stays the same from one iteration to the next; the per-bot figure is
// still taken over the bot-seconds actually lived, so it stays per live bot should that change.
//
// What the two cases make the bots do differs, and on the corridor map that decides the figures.
// On screen, bots meet within a second or two and stay in "Chase enemy" and "Meele attack"
// (nobody can die), so their paths are short: 1,100-1,500 expansions per simulated second. Off
// screen, bots never fight; they walk at a sensed enemy (short paths) or to their point, and
// every few seconds "Find new target" picks a new random spot of the zone (its agro clear also
// re-plans once to the old spot). On the corridor map such walks go to spots some 45 units away
// in a straight line but about 160 along the corridors: 8,800 expansions a second off screen. The
// open map's searches are a few cells either way: 1,700 expansions a second off screen.
//
// Figures (release build, 60 frames a second, pinned to one core of a shared machine, ms of AI
// per simulated second, ticks + paths): open map on screen 0.34-0.38 (0.18-0.21 + 0.16-0.17),
// off screen 0.24 (0.06 + 0.18); corridor map on screen 0.37-0.39 (0.18-0.19 + 0.19-0.20), off
// screen 0.66 (0.06-0.07 + 0.59). The 100 bots tick 272.55 times a second off screen against 750 on
// screen (each a tick every 22 frames against every 8), so their ticks cost 0.27-0.32 of the on-screen ticks; their
// path requests are as many as on screen or more, since the chase's repath cycle, the threat
// table's top changes and "Find new target" do not depend on the tick rate. Counted in
// instructions over 20 simulated seconds (callgrind), the off-screen ticks alone are 0.45 of the
// on-screen ones on the open map (the per-frame countdown of every bot's tick timer is the same
// on and off screen), so no path cost, however small, brings the whole off-screen AI to a third
// of the on-screen one. See docs/architecture.md.

#include "abilities/AbilityKindBuilders.h"
#include "ai/AiInput.h"
#include "ai/senses/SceneInfo.h"
#include "characters/BodyFactory.h"
#include "characters/Character.h"
#include "content/CharacterTemplates.h"
#include "content/MonsterLibraryLoader.h"
#include "modes/BRState.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/GridMapFile.h"
#include "platform/navigation/PathFollowingAgent.h"
#include "platform/navigation/PathRequester.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "progression/MonsterLibrary.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Core::Vector3;

constexpr int BotCount = 100;
constexpr int FramesPerSecond = 60; // the game's frame rate
constexpr float FrameSeconds = 1.0f / FramesPerSecond;

// The designer data sits beside the sources; the benchmark has no install step of its own.
const std::filesystem::path AssetsDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

// Time spent in the AI, split by what the bot was doing it for.
struct AiCost {
    double TickSeconds = 0.0;
    double PathSeconds = 0.0;
    long Ticks = 0;
    double LiveBotSeconds = 0.0;
};

// A controller that clocks its ticks. The frames between ticks only count the timer down;
// clocking those too would measure little but the clock.
class TimedAiInput : public AI::AiInput {
public:
    AiCost* Cost = nullptr;
    void Update() override {
        if (UpdateTimer() >= 0.0f) {
            AiInput::Update();
            return;
        }
        const auto start = Clock::now();
        AiInput::Update();
        Cost->TickSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++Cost->Ticks;
    }
};

class ModeAnchor : public Core::Component {};

// One battle: the map's walkable grid, a floor, the zone over the map's middle and the bots.
class Battle {
public:
    explicit Battle(const Navigation::GridMap& map, bool onScreen)
        : _store(Store::Database::OpenInMemory()), _saved(_store),
          _library(Content::LoadMonsterLibrary(AssetsDir / "monsters.json")), _bodies(_world) {
        _balancer.Values = &_saved;
        _saved.ValuesBalancer = &_balancer;
        Abilities::AbilityKindBuilders::RegisterAll(_bodies);
        _templates =
            Content::CharacterTemplates::Load(AssetsDir / "characters.json", {_bodies, _library, &_balancer, &_saved});
        AddFloor(map);
        AddPathfinder(map);
        const Vector3 centre{map.Width * 0.5f, 0.0f, map.Height * 0.5f};
        Core::GameObject& mode = _world.CreateGameObject("BattleRoyale");
        mode.GetTransform().SetPosition(centre);
        // Starting radius 120: the bots' points of interest spread over 60 units around the centre.
        _zone = std::make_shared<Modes::BRState>(mode.AddComponent<ModeAnchor>(), 1, 0, 20, 3.0f, 120.0f);
        _zone->ZoneCenter = centre;
        _zone->CurrentZoneRadius = 120.0f;
        for (int i = 0; i < BotCount; ++i)
            SpawnBot(i, onScreen);
    }

    void Simulate(int frames) {
        for (int i = 0; i < frames; ++i) {
            _world.Step(FrameSeconds);
            Cost.LiveBotSeconds += LiveBots() * FrameSeconds;
        }
    }
    AiCost Cost;
    std::uint64_t Expansions() const { return _pathfinder->GetPathfinder().TotalExpansions(); }

private:
    int LiveBots() const {
        int live = 0;
        for (const Characters::Character* bot : _bots)
            live += bot->IsAlive() ? 1 : 0;
        return live;
    }

    void AddFloor(const Navigation::GridMap& map) {
        Core::GameObject& floor = _world.CreateGameObject("Floor");
        floor.SetActive(false);
        floor.GetTransform().SetPosition({map.Width * 0.5f, -0.5f, map.Height * 0.5f});
        floor.AddComponent<Physics::BoxCollider>()._size = {map.Width + 20.0f, 1.0f, map.Height + 20.0f};
        floor.SetActive(true);
    }

    // The path-results pass is bracketed by two callbacks of the same frame point.
    void AddPathfinder(const Navigation::GridMap& map) {
        _world.AddPhaseCallback(Core::FramePhase::BeforeUpdate, [this] { _pathStart = Clock::now(); });
        Core::GameObject& object = _world.CreateGameObject("Map");
        _pathfinder = &object.AddComponent<Navigation::ScenePathfinder>();
        Navigation::GridGraph& ground =
            _pathfinder->GetPathfinder().AddGraph(Navigation::GridMapFile::ToGraph(map, "Ground"));
        KeepRegionAround(ground, {map.Width * 0.5f, 0.0f, map.Height * 0.5f});
        _world.AddPhaseCallback(Core::FramePhase::BeforeUpdate, [this] {
            Cost.PathSeconds += std::chrono::duration<double>(Clock::now() - _pathStart).count();
        });
    }

    // A battle map is one connected arena; the benchmark map's separate pockets are closed off,
    // so no search has to exhaust a pocket to learn that it is cut off.
    static void KeepRegionAround(Navigation::GridGraph& graph, Vector3 centre) {
        const Navigation::GraphNode start = graph.NearestNode(centre, true);
        std::vector<char> reached(static_cast<size_t>(graph.NodeCount()), 0);
        std::vector<Navigation::GridCell> open{start.Cell};
        reached[static_cast<size_t>(graph.IndexOf(start.Cell))] = 1;
        while (!open.empty()) {
            const Navigation::GridCell cell = open.back();
            open.pop_back();
            for (int move = 0; move < 4; ++move) {
                const Navigation::GridCell next{cell.X + Navigation::GridMoveDx[move],
                                                cell.Z + Navigation::GridMoveDz[move]};
                if (!graph.IsWalkable(next) || reached[static_cast<size_t>(graph.IndexOf(next))])
                    continue;
                reached[static_cast<size_t>(graph.IndexOf(next))] = 1;
                open.push_back(next);
            }
        }
        for (int index = 0; index < graph.NodeCount(); ++index)
            if (!reached[static_cast<size_t>(index)] && graph.IsWalkable(graph.CellOf(index)))
                graph.SetWalkable(graph.CellOf(index), false);
    }

    void SpawnBot(int index, bool onScreen) {
        Core::Random& random = _world.GetRandom();
        const Vector3 p = random.InsideUnitSphere();
        const Vector3 wanted = _zone->ZoneCenter + Vector3{p.x, 0.0f, p.z} * 50.0f;
        const Navigation::GraphNode node = _pathfinder->GroundGraph()->NearestNode(wanted, true);
        Core::GameObject& object =
            _world.Instantiate(*_templates.Bot(), node.Found ? node.Position : wanted, Core::Quaternion::Identity());
        auto& character = *object.GetComponent<Characters::Character>();
        character.SetCommand(index + 1);
        character.SetInvulnerable(true);
        _bots.push_back(&character);

        Core::GameObject& senses = object.GetChild(0);
        senses.SetActive(false);
        senses.AddComponent<Navigation::PathFollowingAgent>();
        senses.AddComponent<Navigation::PathRequester>();
        auto& ai = senses.AddComponent<TimedAiInput>();
        ai._valuesBalancer = &_balancer;
        ai.SceneInfo = &_points;
        ai.Cost = &Cost;
        senses.SetActive(true);
        ai.CreateAiStatesForBattleRoyale(_zone);
        ai.Visible = onScreen;
    }

    Core::World _world;
    Physics::PhysicsWorld _physics{_world};
    Store::SaveStore _store;
    Progression::SavedValues _saved;
    Progression::ValuesBalancer _balancer;
    Progression::MonsterLibrary _library;
    Characters::BodyFactory _bodies;
    Content::CharacterTemplates _templates;
    AI::SceneInfo _points;
    std::vector<Characters::Character*> _bots;
    std::shared_ptr<Modes::BRState> _zone;
    Navigation::ScenePathfinder* _pathfinder = nullptr;
    Clock::time_point _pathStart;
};

bool LoadMap(const std::string& name, Navigation::GridMap& map, std::string& error) {
    const std::filesystem::path dataDir = MR_BENCH_DATA_DIR;
    const auto file = dataDir / "maps" / (name + ".map");
    if (dataDir.empty() || !std::filesystem::is_regular_file(file)) {
        error = "bench data not found: " + (dataDir.empty() ? std::string("no data folder") : file.string());
        return false;
    }
    return Navigation::GridMapFile::ReadMap(file, map, error);
}

void AiBattleRoyale(benchmark::State& state, const std::string& mapName, bool onScreen) {
    Navigation::GridMap map;
    std::string error;
    if (!LoadMap(mapName, map, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Core::Log::SetStderrEnabled(false);
    Battle battle(map, onScreen);
    // Past the first random delays and the first round of paths.
    battle.Simulate(3 * FramesPerSecond);
    battle.Cost = {};
    const std::uint64_t expansions = battle.Expansions();
    long seconds = 0;
    for (auto _ : state) {
        const AiCost before = battle.Cost;
        battle.Simulate(FramesPerSecond);
        state.SetIterationTime(battle.Cost.TickSeconds + battle.Cost.PathSeconds - before.TickSeconds -
                               before.PathSeconds);
        ++seconds;
    }
    Core::Log::SetStderrEnabled(true);
    const double s = static_cast<double>(seconds);
    state.counters["ai_ms_per_sim_s"] = (battle.Cost.TickSeconds + battle.Cost.PathSeconds) * 1e3 / s;
    state.counters["tick_ms_per_sim_s"] = battle.Cost.TickSeconds * 1e3 / s;
    state.counters["path_ms_per_sim_s"] = battle.Cost.PathSeconds * 1e3 / s;
    state.counters["expansions_per_sim_s"] = static_cast<double>(battle.Expansions() - expansions) / s;
    state.counters["ticks_per_sim_s"] = static_cast<double>(battle.Cost.Ticks) / s;
    state.counters["us_per_bot_sim_s"] =
        (battle.Cost.TickSeconds + battle.Cost.PathSeconds) * 1e6 / std::max(battle.Cost.LiveBotSeconds, 1e-9);
    state.counters["live_bots"] = battle.Cost.LiveBotSeconds / s;
}

// An open multiplayer map, closest to the game's arenas, and a map of long winding corridors.
void BM_AiOpenMapOnScreen(benchmark::State& state) { AiBattleRoyale(state, "sc1/BigGameHunters", true); }
void BM_AiOpenMapOffScreen(benchmark::State& state) { AiBattleRoyale(state, "sc1/BigGameHunters", false); }
void BM_AiCorridorMapOnScreen(benchmark::State& state) { AiBattleRoyale(state, "dao/lak303d", true); }
void BM_AiCorridorMapOffScreen(benchmark::State& state) { AiBattleRoyale(state, "dao/lak303d", false); }

BENCHMARK(BM_AiOpenMapOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AiOpenMapOffScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AiCorridorMapOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AiCorridorMapOffScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
