// Physics hot paths: the trigger-contact pass of a fixed step, overlap queries, and
// characters walking.
#include "AllocationCounter.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Core::Vector3;

// Half the side length, so x and z run from -50 to 50. Random placement, the movers' bounce and
// the walkers' turning margin all rely on this one value.
constexpr float ArenaHalf = 50.0f; // a 100 x 100 arena

// Counts what it hears, so deliveries are not optimised away.
class ContactCounter : public Core::Component {
public:
    int Messages = 0;
    void OnTriggerEnter(Physics::Collider&) override { ++Messages; }
    void OnTriggerExit(Physics::Collider&) override { ++Messages; }
};

// Braced initialisers are evaluated left to right, so x is drawn before z and a given seed places
// the points the same way with any compiler.
Vector3 RandomPoint(Core::Random& random, float y = 0.0f) {
    return {random.Range(-ArenaHalf, ArenaHalf), y, random.Range(-ArenaHalf, ArenaHalf)};
}

// The object stays inactive until setup has written the collider's fields, so activation sees the
// final radius, size and trigger flag instead of the defaults. Position is set first for the same
// reason.
template <typename C, typename Setup>
C& Spawn(Core::World& world, const char* name, const Vector3& position, Setup&& setup) {
    Core::GameObject& o = world.CreateGameObject(name);
    o.SetActive(false);
    o.GetTransform().SetPosition(position);
    C& c = o.AddComponent<C>();
    setup(c);
    o.SetActive(true);
    return c;
}

// 1,000 dynamic colliders wandering at 5 units per second among 200 static triggers (pickups,
// areas); one iteration is the contact pass of one fixed step after every mover has moved.
void BM_PhysicsTriggerContacts(benchmark::State& state) {
    Core::World world;
    // Built on world and declared after it, so it is also destroyed before the world it refers to.
    Physics::PhysicsWorld physics(world);
    // A constant seed keeps the layout the same from run to run, so timings can be compared.
    Core::Random random(1);
    for (int i = 0; i < 200; ++i) {
        auto& trigger = Spawn<Physics::SphereCollider>(world, "trigger", RandomPoint(random), [&](auto& c) {
            c._radius = random.Range(0.5f, 2.5f);
            c._isTrigger = true;
        });
        // Only the triggers carry a listener; the movers have none.
        trigger.GetGameObject().AddComponent<ContactCounter>();
    }
    // Position is kept here as well as in the transform, so moving needs only a write to the
    // transform and no read back.
    struct Mover {
        Core::Transform* Transform;
        Vector3 Position;
        Vector3 Velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 p = RandomPoint(random);
        auto& c = Spawn<Physics::SphereCollider>(world, "mover", p, [](auto& c) { c._dynamic = true; });
        // Normalising first gives every mover the same speed whatever its direction: (0.6, 0, 0.8)
        // becomes (3, 0, 4), which is 0.1 units per 0.02 s step.
        const Vector3 v = Vector3{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}.Normalized() * 5.0f;
        movers.push_back({&c.GetTransform(), p, v});
    }
    const float dt = 0.02f;
    auto moveAll = [&] {
        for (Mover& m : movers) {
            m.Position += m.Velocity * dt;
            // The position is not clamped; only the velocity turns round. At x = 49.95 with
            // velocity 5 the step ends at 50.05, the sign flips, and the next step returns to
            // 49.95.
            if (m.Position.x < -ArenaHalf || m.Position.x > ArenaHalf)
                m.Velocity.x = -m.Velocity.x;
            if (m.Position.z < -ArenaHalf || m.Position.z > ArenaHalf)
                m.Velocity.z = -m.Velocity.z;
            m.Transform->SetPosition(m.Position);
        }
    };
    for (int i = 0; i < 50; ++i) { // warm up: tables grown, contacts settled
        moveAll();
        physics.UpdateContacts();
    }
    long long contacts = 0;
    // Read after the warm-up so that set-up and table growth are left out. The count rises through
    // the operator new replacement in RuntimeBench.cpp, and it keeps running while timing is
    // paused, so allocations made by moveAll would show up too.
    const long long allocationsBefore = BenchSupport::Allocations();
    for (auto _ : state) {
        state.PauseTiming();
        moveAll();
        state.ResumeTiming();
        physics.UpdateContacts();
        // Adds the number of contacts standing after each pass, not the new ones, so
        // touching_pairs is an average per step.
        contacts += physics.ContactCount();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["touching_pairs"] = static_cast<double>(contacts) / steps;
    state.counters["allocs_per_step"] = static_cast<double>(BenchSupport::Allocations() - allocationsBefore) / steps;
}
BENCHMARK(BM_PhysicsTriggerContacts)->Unit(benchmark::kMicrosecond);

// 1,000 colliders (spheres, capsules, boxes; a fifth of them triggers) over the arena; sphere
// queries of radius 1.5 at random points, as an attack's hit sphere or a walkability probe.
struct QueryScene {
    // World must stay above Physics: members are initialised in declaration order, and Physics is
    // constructed from World.
    Core::World World;
    Physics::PhysicsWorld Physics{World};
    std::vector<Vector3> Centers;

    QueryScene() {
        Core::Random random(2);
        for (int i = 0; i < 1000; ++i) {
            const Vector3 p = RandomPoint(random, random.Range(0.0f, 2.0f));
            // 3 and 5 share no factor, so the 200 triggers spread over all three shapes: i = 0 is
            // a sphere, i = 5 a box and i = 10 a capsule.
            const bool trigger = i % 5 == 0;
            if (i % 3 == 0)
                Spawn<Physics::SphereCollider>(World, "s", p, [&](auto& c) {
                    c._radius = random.Range(0.3f, 1.5f);
                    c._isTrigger = trigger;
                });
            else if (i % 3 == 1)
                Spawn<Physics::CapsuleCollider>(World, "c", p, [&](auto& c) { c._isTrigger = trigger; });
            else
                Spawn<Physics::BoxCollider>(World, "b", p, [&](auto& c) {
                    c._size = {random.Range(0.5f, 4.0f), 2.0f, random.Range(0.5f, 4.0f)};
                    c._isTrigger = trigger;
                });
        }
        // 1,024 is a power of two, so the benchmarks can wrap their index with & 1023: query 1,024
        // uses centre 0 again. Changing this count means changing that mask. Drawing the points
        // here keeps random numbers out of the timed loops.
        for (int i = 0; i < 1024; ++i)
            Centers.push_back(RandomPoint(random, 1.0f));
        // Done once here so that the first timed query does not have to pick up 1,000 new poses.
        Physics.SyncTransforms();
    }
};

void BM_PhysicsOverlapSphereNonAlloc(benchmark::State& state) {
    QueryScene scene;
    // The length must match the 4 passed to the query, which is the capacity it is told it may
    // fill.
    Physics::Collider* buffer[4];
    size_t i = 0;
    long long found = 0;
    for (auto _ : state) {
        found += scene.Physics.OverlapSphereNonAlloc(scene.Centers[i++ & 1023], 1.5f, buffer, 4);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsOverlapSphereNonAlloc);

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    // The same seed gives the same scene, centres and radius as the NonAlloc benchmark, so the two
    // times compare a returned result with a caller's buffer.
    QueryScene scene;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Physics.OverlapSphere(scene.Centers[i++ & 1023], 1.5f));
}
BENCHMARK(BM_PhysicsOverlapSphere);

void BM_PhysicsCheckSphere(benchmark::State& state) {
    // This probe is smaller, with radius 0.5, and asks for triggers to be ignored, which leaves
    // the 800 solid colliders as candidates.
    QueryScene scene;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            scene.Physics.CheckSphere(scene.Centers[i++ & 1023], 0.5f, -1, Physics::QueryTriggerInteraction::Ignore));
}
BENCHMARK(BM_PhysicsCheckSphere);

// Re-reading every pose, as the first query of a frame does.
void BM_PhysicsSyncTransforms(benchmark::State& state) {
    // Nothing moves between iterations, so this is the cost of a sync over 1,000 unchanged poses.
    QueryScene scene;
    for (auto _ : state)
        scene.Physics.SyncTransforms();
}
BENCHMARK(BM_PhysicsSyncTransforms)->Unit(benchmark::kMicrosecond);

// Twenty characters walking with SimpleMove through an arena of walls and 1,000 pickups:
// one whole fixed step (movement, then contacts).
class Walker : public Core::Component {
public:
    Vector3 Velocity;
    // Must be set before the first fixed step, because FixedUpdate uses it without a check.
    Physics::CharacterController* Controller = nullptr;
    void FixedUpdate() override {
        const Vector3 p = GetTransform().Position();
        // Within 3 units of an edge the velocity is set to point inward, not negated, so a walker
        // that spends several steps in the margin does not flip back and forth. At x = -48 it
        // becomes +6 on each of those steps.
        if (p.x < -ArenaHalf + 3 || p.x > ArenaHalf - 3)
            Velocity.x = p.x < 0 ? 6.0f : -6.0f;
        if (p.z < -ArenaHalf + 3 || p.z > ArenaHalf - 3)
            Velocity.z = p.z < 0 ? 6.0f : -6.0f;
        Controller->SimpleMove(Velocity);
    }
};

void BM_PhysicsCharactersStep(benchmark::State& state) {
    Core::World world;
    Physics::PhysicsWorld physics(world);
    Core::Random random(3);
    // One unit thick and centred at y = -0.5, so its top lies at y = 0. The walls, 2 high and
    // centred at y = 1, stand on it.
    Spawn<Physics::BoxCollider>(world, "floor", {0, -0.5f, 0}, [](auto& c) { c._size = {100, 1, 100}; });
    for (int i = 0; i < 40; ++i)
        Spawn<Physics::BoxCollider>(world, "wall", RandomPoint(random, 1.0f), [&](auto& c) {
            c._size = {random.Range(1.0f, 6.0f), 2, random.Range(1.0f, 6.0f)};
        });
    for (int i = 0; i < 1000; ++i)
        Spawn<Physics::SphereCollider>(world, "pickup", RandomPoint(random, 0.5f),
                                       [](auto& c) { c._isTrigger = true; });
    for (int i = 0; i < 20; ++i) {
        // Starting at y = 3 puts the origin above the wall tops at y = 2, wherever the random x
        // and z fall.
        auto& controller =
            Spawn<Physics::CharacterController>(world, "character", RandomPoint(random, 3.0f), [](auto& c) {
                c._center = {0, 1, 0};
            });
        auto& walker = controller.GetGameObject().AddComponent<Walker>();
        walker.Controller = &controller;
        walker.Velocity = Vector3{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}.Normalized() * 6.0f;
    }
    // One simulated second before timing, so the characters' start above the floor is not part of
    // the figures.
    for (int i = 0; i < 50; ++i)
        world.Step(0.02f);
    for (auto _ : state)
        world.Step(0.02f);
}
BENCHMARK(BM_PhysicsCharactersStep)->Unit(benchmark::kMicrosecond);

} // namespace
