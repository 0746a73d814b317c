// One whole battle stage simulated headless, as `monster-royale sim` plays it: how many times
// faster than real time it runs, with 5 and with 50 real bots.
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

void BM_BattleStage(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    Core::Log::SetStderrLevel(Core::LogLevel::Error);
    // One folder per process: two benchmark runs at once must not wipe each other's saves.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mr-bench-battle-" + std::to_string(::getpid()));
    double gameSeconds = 0, wallSeconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        App::SaveSession save(data.string());
        save.Values().SetCurrentStage(0);
        auto game = std::make_unique<App::GameSetup>(save, seed++, App::AssetsFolder());
        game->SetBotsPerStage(bots);
        App::Autopilot pilot(game->World(), game->Input(), seed);
        Modes::BattleRoyale::ResetMatchStatistics();
        game->Scenes().LoadScene("Battle");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Core::World& world = game->World();
        // Until the stage's end sends the player on (or back to the menu), or ten minutes.
        bool ended = false;
        while (!ended && world.GetTime().ElapsedTimeAsDouble() < 600.0) {
            pilot.Step();
            world.Step(kFrameSeconds);
            Modes::BattleRoyale* mode = game->Battle().Mode.Get();
            ended = world.GetTime().FrameCount() > 10 && (!mode || (!mode->GameIsPlaying() && mode->ZoneIsMooving()));
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world.GetTime().ElapsedTimeAsDouble();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    state.counters["times_realtime"] = gameSeconds / wallSeconds;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleStage)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
