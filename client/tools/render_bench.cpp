// Renders frames of a battle-sized scene (20 monsters walking and swinging, obstacles, the
// zone, health bars, floating texts, the HUD) in the game window and reports the frame times
// and the heap allocations per frame in steady state. Run it under Xvfb with Mesa's software
// renderer for comparable numbers (on two cores, as a small laptop has):
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" <this program>
#include "DemoScene.h"
#include "client/RunWindow.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#ifndef MR_CLIENT_ASSETS_DIR
#define MR_CLIENT_ASSETS_DIR "assets"
#endif

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined into this file's own news, the pairing of free with operator new
// draws a false mismatch warning.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Notes the allocation count once the world's frame is through its late updates, to tell
// the game's allocations from the window's.
class AllocationProbe : public Core::Component {
public:
    long long* Mark = nullptr;
    void LateUpdate() override { *Mark = g_allocations.load(std::memory_order_relaxed); }
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
    return values[at];
}

struct Samples {
    std::vector<double> Frame, Step, Draw;
    std::vector<long long> GameAllocations, WindowAllocations;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Measures the game window's frame time on a battle-sized scene.", "render_bench"};
    // Steady state starts once every kind of moment has come once: the first swings land at
    // about 1.3 s and size the last buffers, so two seconds go uncounted.
    int frames = 600, warmup = 120, monsters = 20;
    DemoScene::Options options;
    options.AssetsDir = MR_CLIENT_ASSETS_DIR;
    app.add_option("--frames", frames, "Frames to measure")->check(CLI::PositiveNumber);
    app.add_option("--warmup", warmup, "Frames drawn first and not counted")->check(CLI::NonNegativeNumber);
    app.add_option("--monsters", monsters, "Characters in the scene")->check(CLI::PositiveNumber);
    app.add_option("--assets", options.AssetsDir, "Designer data folder, for the monsters' looks");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    options.Monsters = monsters;
    options.Wander = true;
    std::unique_ptr<DemoScene::Scene> scene;
    try {
        scene = DemoScene::Build(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_bench: %s\n", e.what());
        return 1;
    }
    long long frameStart = 0, afterLate = 0;
    scene->World->CreateGameObject("Probe").AddComponent<AllocationProbe>().Mark = &afterLate;
    Samples samples;
    samples.Frame.reserve(static_cast<size_t>(frames));
    samples.Step.reserve(static_cast<size_t>(frames));
    samples.Draw.reserve(static_cast<size_t>(frames));
    samples.GameAllocations.reserve(static_cast<size_t>(frames));
    samples.WindowAllocations.reserve(static_cast<size_t>(frames));

    Client::WindowOptions window;
    window.Title = "Monster Royale (render benchmark)";
    window.FixedStep = true;
    window.Unpaced = true;
    window.FinishEachFrame = true;
    window.MaxFrames = warmup + frames;
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext&) {
        Client::GameSession session;
        session.World = scene->World.get();
        session.Zone = [] { return Client::ZoneView{{0, 0, 2}, 30.0f}; };
        session.BeforeStep = [&](float) { frameStart = g_allocations.load(std::memory_order_relaxed); };
        session.AfterFrame = [&](const Client::FrameReport& report) {
            if (report.Frame < warmup)
                return;
            const long long now = g_allocations.load(std::memory_order_relaxed);
            samples.Frame.push_back(report.FrameSeconds * 1000.0);
            samples.Step.push_back(report.StepSeconds * 1000.0);
            samples.Draw.push_back(report.DrawSeconds * 1000.0);
            samples.GameAllocations.push_back(afterLate - frameStart);
            samples.WindowAllocations.push_back(now - afterLate);
        };
        return session;
    });
    if (result.Status == Client::RunStatus::NoDisplay) {
        std::fprintf(stderr, "render_bench: %s\n", result.Message.c_str());
        return 77;
    }
    if (result.Status == Client::RunStatus::Failed || samples.Frame.empty()) {
        std::fprintf(stderr, "render_bench: %s\n", result.Message.c_str());
        return 1;
    }
    const auto mean = [](const std::vector<long long>& v) {
        long long sum = 0;
        for (long long x : v)
            sum += x;
        return static_cast<double>(sum) / static_cast<double>(v.size());
    };
    std::printf("frames %zu at 1280x720, %d monsters\n", samples.Frame.size(), monsters);
    std::printf("frame ms: median %.2f  p90 %.2f  p99 %.2f  max %.2f\n", Percentile(samples.Frame, 0.5),
                Percentile(samples.Frame, 0.9), Percentile(samples.Frame, 0.99), Percentile(samples.Frame, 1.0));
    std::printf("world step ms: median %.2f   gather+draw+show ms: median %.2f\n", Percentile(samples.Step, 0.5),
                Percentile(samples.Draw, 0.5));
    std::printf("allocations per frame: game %.2f (max %lld), window %.2f (max %lld)\n", mean(samples.GameAllocations),
                *std::max_element(samples.GameAllocations.begin(), samples.GameAllocations.end()),
                mean(samples.WindowAllocations),
                *std::max_element(samples.WindowAllocations.begin(), samples.WindowAllocations.end()));
    std::printf("target: median under 16.7 ms: %s\n", Percentile(samples.Frame, 0.5) < 16.7 ? "met" : "missed");
    return 0;
}
