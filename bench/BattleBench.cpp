// One whole battle stage simulated headless, as `monster-royale sim` plays it: how many times
// faster than real time it runs, and what a game second costs, from 5 to 200 real bots; and
// the heap blocks a steady frame of a crowded battle asks for.
#include "AllocationCounter.h"
#include "Autopilot.h"
#include "GameSetup.h"
#include "SaveSession.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// A fresh save and game with the battle asked for, as the lobby starts one.
struct BattleRun {
    BattleRun(const std::filesystem::path& data, uint64_t seed, int bots)
        : Save((std::filesystem::remove_all(data), data.string())),
          Game((Save.Values().SetCurrentStage(0), Save), seed, App::AssetsFolder()),
          Pilot(Game.World(), Game.Input(), seed) {
        Game.SetBotsPerStage(bots);
        Game.Scenes().LoadScene("Battle");
    }
    void Frame() {
        Pilot.Step();
        Game.World().Step(kFrameSeconds);
    }
    // The stage's end sends the player on (or back to the menu).
    bool StageOver() {
        Modes::BattleRoyale* mode = Game.Battle().Mode.Get();
        return Game.World().GetTime().FrameCount() > 10 &&
               (!mode || (!mode->GameIsPlaying() && mode->GetZone().IsMooving()));
    }
    double Seconds() { return Game.World().GetTime().ElapsedTimeAsDouble(); }

    App::SaveSession Save;
    App::GameSetup Game;
    App::Autopilot Pilot;
};

// One folder per process: two benchmark runs at once must not wipe each other's saves.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("mr-bench-battle-" + std::to_string(::getpid()));
}

void BM_BattleStage(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    Core::Log::SetStderrLevel(Core::LogLevel::Error);
    const std::filesystem::path data = BenchFolder();
    double gameSeconds = 0, wallSeconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BattleRun>(data, seed, bots);
        ++seed;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // Until the stage is over, or ten minutes.
        while (!run->StageOver() && run->Seconds() < 600.0)
            run->Frame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += run->Seconds();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    state.counters["times_realtime"] = gameSeconds / wallSeconds;
    state.counters["ms_per_game_s"] = wallSeconds * 1e3 / gameSeconds;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleStage)->Arg(5)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap blocks a frame of a crowded stage asks for once it is under way: the field has come, the
// countdown is over and the fight has gone on for a while (every pool and list has grown to
// the crowd), then the next frames are counted.
void BM_BattleSteadyFrames(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    constexpr double kWarmUpSeconds = 20.0;
    constexpr int kCountedFrames = 600;
    Core::Log::SetStderrLevel(Core::LogLevel::Error);
    const std::filesystem::path data = BenchFolder();
    long long blocks = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BattleRun>(data, 1, bots);
        while (run->Seconds() < kWarmUpSeconds)
            run->Frame();
        state.ResumeTiming();
        const long long before = BenchSupport::Allocations();
        for (int i = 0; i < kCountedFrames && !run->StageOver(); ++i, ++frames)
            run->Frame();
        blocks += BenchSupport::Allocations() - before;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    state.counters["blocks_per_frame"] = frames > 0 ? static_cast<double>(blocks) / frames : 0.0;
}
BENCHMARK(BM_BattleSteadyFrames)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
