#include "platform/navigation/ScenePathfinder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace Navigation {

void ScenePathfinder::Awake() {
    for (const GridGraphSettings& s : _graphs) {
        GridGraph& graph = _pathfinder.AddGraph(GridGraph(s.Name, s.Origin, s.Width, s.Depth, s.CellSize, s.Clearance));
        const int mask = s.ObstacleMask;
        Core::World* world = &GetWorld();
        // Cells are blocked by solid colliders only: triggers (pickups, zones) never are.
        graph.SetObstacleQuery([world, mask](Core::Vector3 centre, float radius) {
            Physics::PhysicsWorld* physics = Physics::PhysicsWorld::Of(*world);
            return physics && physics->CheckSphere(centre, radius, mask, Physics::QueryTriggerInteraction::Ignore);
        });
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
    if (!Physics::PhysicsWorld::Of(GetWorld()))
        Core::Log::Warning("'{}' scans without physics: every cell is walkable", Name());
    _pathfinder.Scan();
}

GraphNode ScenePathfinder::NearestNode(const Core::Vector3& point) const {
    const GridGraph* ground = _pathfinder.GroundGraph();
    return ground ? ground->NearestNode(point, false) : GraphNode{};
}

void ScenePathfinder::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    _graphs = static_cast<const ScenePathfinder&>(source)._graphs;
}

} // namespace Navigation
