// The engine runtime's hot paths: per-frame hooks, routine resumes, event raises, animator
// writes and the visibility pass.
#include "AllocationCounter.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/media/VisibilitySystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Core;

// Small per-frame work so the loop is not optimised away.
class Mover : public Component {
public:
    float Value = 0;
    void Update() override { Value += 1.0f; }
};
class Physics : public Component {
public:
    float Value = 0;
    void FixedUpdate() override { Value += 0.5f; }
};
class Follower : public Component {
public:
    float Value = 0;
    void LateUpdate() override { Value -= 1.0f; }
};

// One frame over 10,000 objects with 3 components each, one fixed step per frame: 30,000
// hook calls per frame.
void BM_FrameOverObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < objects; ++i) {
        GameObject& o = world.CreateGameObject("o");
        o.AddComponent<Mover>();
        o.AddComponent<Physics>();
        o.AddComponent<Follower>();
    }
    world.Step(0.02f); // Start pass and list set-up
    long long allocationsBefore = BenchSupport::Allocations();
    for (auto _ : state)
        world.Step(0.02f);
    const double hooks = 3.0 * objects;
    state.counters["ns_per_hook"] = benchmark::Counter(hooks * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOverObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
public:
    long long Resumes = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++Resumes;
        }
    }
};

// Resuming 10,000 routines that each wait one frame.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    World world;
    GameObject& o = world.CreateGameObject("waiters");
    auto& host = o.AddComponent<Waiter>();
    for (int i = 0; i < routines; ++i)
        host.StartRoutine(host.Loop());
    world.Step(0.02f);
    world.Step(0.02f);
    long long allocationsBefore = BenchSupport::Allocations();
    for (auto _ : state)
        world.Step(0.02f);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(routines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(host.Resumes);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Resuming 10,000 routines that each wait 0.1 scaled seconds (the timed queue).
class Ticker : public Component {
public:
    long long Ticks = 0;
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds(0.1f);
            ++Ticks;
        }
    }
};

void BM_ResumeTimedRoutines(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    World world;
    auto& host = world.CreateGameObject("tickers").AddComponent<Ticker>();
    for (int i = 0; i < routines; ++i)
        host.StartRoutine(host.Loop());
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    long long before = host.Ticks;
    for (auto _ : state)
        world.Step(0.1f); // every routine is due each frame
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(host.Ticks - before),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeTimedRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame while 10,000 routines wait on scaled seconds and none is due: the timed queue is
// ordered by wake time, so waiting routines cost a frame nothing.
class Sleeper : public Component {
public:
    Routine Loop() {
        for (;;)
            co_await WaitForSeconds(1000.0f);
    }
};

void BM_FrameWithSleepingRoutines(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    World world;
    auto& host = world.CreateGameObject("sleepers").AddComponent<Sleeper>();
    for (int i = 0; i < routines; ++i)
        host.StartRoutine(host.Loop());
    world.Step(0.02f);
    for (auto _ : state)
        world.Step(0.02f);
}
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(10000);

// What owns an event and so may raise it.
struct Publisher {
    Event<Publisher, int> On;
    void Raise(int v) const { On.Invoke(v); }
};

// Raising an event with 4 listeners, two of them owner-bound.
void BM_RaiseEvent(benchmark::State& state) {
    World world;
    GameObject& owner = world.CreateGameObject("owner");
    Publisher publisher;
    auto& e = publisher.On;
    int sum = 0;
    e.AddListener([&](int v) { sum += v; });
    e.AddListener(owner, [&](int v) { sum -= v; });
    e.AddPersistentListener([&](int v) { sum += 2 * v; });
    e.AddListener(owner, [&](int v) { sum ^= v; });
    long long allocationsBefore = BenchSupport::Allocations();
    for (auto _ : state)
        publisher.Raise(3);
    benchmark::DoNotOptimize(sum);
    state.counters["ns_per_listener"] = benchmark::Counter(4.0 * static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] =
        static_cast<double>(BenchSupport::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaiseEvent);

// A character's per-step animator write: the same bool, again and again, with the history full.
void BM_AnimatorSetBool(benchmark::State& state) {
    World world;
    auto& animator = world.CreateGameObject("body").AddComponent<Media::Animator>();
    const std::string run = "Run";
    for (size_t i = 0; i < Media::Animator::HistoryCapacity; ++i)
        animator.SetBool(run, true);
    long long allocationsBefore = BenchSupport::Allocations();
    for (auto _ : state)
        animator.SetBool(run, true);
    benchmark::DoNotOptimize(animator.GetBool(run));
    state.counters["allocs_per_write"] =
        static_cast<double>(BenchSupport::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorSetBool);

// The visibility pass over 1,000 standing renderers spread over a field, 10 of them walking,
// while the camera pans slowly over it (as it follows the player).
void BM_VisibilityPass(benchmark::State& state) {
    const int standing = static_cast<int>(state.range(0));
    World world;
    Media::VisibilitySystem visibility(world);
    auto& camera = world.CreateGameObject("camera").AddComponent<Media::Camera>();
    camera.GetTransform().SetPosition({0, 20, -20});
    camera.GetTransform().SetEulerAngles({45, 0, 0});
    for (int i = 0; i < standing; ++i) {
        GameObject& prop = world.CreateGameObject("prop");
        prop.GetTransform().SetPosition(
            {static_cast<float>(i % 40) * 2.5f - 50, 0, static_cast<float>(i / 40) * 2.5f - 30});
        prop.AddComponent<Media::Renderer>();
    }
    std::vector<Transform*> walkers;
    for (int i = 0; i < 10; ++i) {
        GameObject& walker = world.CreateGameObject("walker");
        walker.GetTransform().SetPosition({static_cast<float>(i) * 4 - 20, 0, 0});
        walker.AddComponent<Media::Renderer>();
        walkers.push_back(&walker.GetTransform());
    }
    world.Step(0.02f);
    long long frame = 0;
    for (auto _ : state) {
        // Back and forth, 10 units each way.
        const Vector3 step = (frame++ / 200) % 2 == 0 ? Vector3{0.05f, 0, 0.03f} : Vector3{-0.05f, 0, -0.03f};
        for (Transform* t : walkers)
            t->SetPosition(t->Position() + step);
        camera.GetTransform().SetPosition(camera.GetTransform().Position() + step);
        visibility.Refresh();
    }
    state.counters["ns_per_renderer"] =
        benchmark::Counter(static_cast<double>(standing + 10) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VisibilityPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
