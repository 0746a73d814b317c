#include "platform/navigation/ScenePathfinder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

namespace Navigation {

namespace {

// Cells are blocked by solid colliders only: triggers (pickups, zones) never are.
bool SolidAt(Physics::PhysicsWorld* physics, int mask, Core::Vector3 centre, float radius) {
    return physics && physics->CheckSphere(centre, radius, mask, Physics::QueryTriggerInteraction::Ignore);
}

} // namespace

void ScenePathfinder::Awake() {
    for (const GridGraphSettings& s : _graphs) {
        GridGraph& graph = _pathfinder.AddGraph(GridGraph(s.Name, s.Origin, s.Width, s.Depth, s.CellSize, s.Clearance));
        const int mask = s.ObstacleMask;
        Core::World* world = &GetWorld();
        graph.SetObstacleQuery([world, mask](Core::Vector3 centre, float radius) {
            return SolidAt(Physics::PhysicsWorld::Of(*world), mask, centre, radius);
        });
        _scanned.push_back({&graph, mask});
    }
}

void ScenePathfinder::OnEnable() {
    if (ScenePathfinder* other = Active(GetWorld()); other && other != this)
        Core::Log::Warning("'{}' replaces '{}' as the active pathfinder", Name(), other->Name());
    GetWorld().SetService<ScenePathfinder>(this);
    _phaseCallback =
        GetWorld().AddPhaseCallback(Core::FramePhase::BeforeUpdate, [this] { _pathfinder.ProcessPending(); });
}

void ScenePathfinder::OnDisable() {
    GetWorld().RemovePhaseCallback(_phaseCallback);
    _phaseCallback = 0;
    if (Active(GetWorld()) == this)
        GetWorld().SetService<ScenePathfinder>(nullptr);
}

void ScenePathfinder::Scan() {
    Physics::PhysicsWorld* physics = Physics::PhysicsWorld::Of(GetWorld());
    if (!physics)
        Core::Log::Warning("'{}' scans without physics: every cell is walkable", Name());
    // Graphs blocked by fewer layers first: one blocked by some of another's layers, on the
    // same cells, tells it where it is blocked too (the flying graph ignores water; the ground
    // graph then need not ask about the cells the flying one found blocked).
    std::vector<ScannedGraph> order = _scanned;
    std::stable_sort(order.begin(), order.end(), [](const ScannedGraph& a, const ScannedGraph& b) {
        return std::popcount(static_cast<unsigned>(a.Mask)) < std::popcount(static_cast<unsigned>(b.Mask));
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const auto [graph, mask] = order[i];
        const GridGraph* narrower = nullptr;
        for (size_t j = 0; j < i && !narrower; ++j)
            if ((order[j].Mask & ~mask) == 0 && graph->SameLayout(*order[j].Graph))
                narrower = order[j].Graph;
        graph->Scan(
            [physics, mask](Core::Vector3 centre, float radius) { return SolidAt(physics, mask, centre, radius); },
            narrower);
    }
    // Graphs added in code scan with their own queries.
    for (const auto& graph : _pathfinder.Graphs())
        if (std::none_of(_scanned.begin(), _scanned.end(),
                         [&](const ScannedGraph& s) { return s.Graph == graph.get(); }))
            graph->Scan();
    // The search tables are built here, once per scan, rather than by the first path request.
    for (const auto& graph : _pathfinder.Graphs())
        graph->Prepare();
}

GraphNode ScenePathfinder::NearestNode(const Core::Vector3& point) const {
    const GridGraph* ground = _pathfinder.GroundGraph();
    return ground ? ground->NearestNode(point, false) : GraphNode{};
}

} // namespace Navigation
