#pragma once

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/navigation/Pathfinder.h"

#include <string>
#include <vector>

namespace Navigation {

// How a scene lays out one grid graph.
struct GridGraphSettings {
    std::string Name;
    Core::Vector3 Origin;
    int Width = 0;
    int Depth = 0;
    float CellSize = 1.0f;
    // Extra distance kept off obstacles, so paths leave room for a character's radius.
    float Clearance = 0.0f;
    // Layers whose solid colliders block a cell.
    int ObstacleMask = ~0;
};

// The scene's active pathfinder: its graphs (the first is the ground graph) and the request
// queue, whose results are delivered at the path-results point of every frame. Graphs are
// scanned from the solid colliders of the scene's physics on `Scan()`; a map switch changes
// walkability, so scanning is explicit.
class ScenePathfinder : public Core::Component {
public:
    // Designer fields.
    std::vector<GridGraphSettings> _graphs;

    // The active pathfinder of the world, or null.
    static ScenePathfinder* Active(Core::World& world) { return world.GetService<ScenePathfinder>(); }

    Pathfinder& GetPathfinder() { return _pathfinder; }
    GridGraph* GroundGraph() const { return _pathfinder.GroundGraph(); }
    // Rescans every graph against the colliders present now.
    void Scan();
    // The ground graph's node nearest to the point, walkable or not (not Found without graphs).
    GraphNode NearestNode(const Core::Vector3& point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_graphs", &ScenePathfinder::_graphs)); }

private:
    // The graphs made from the settings, with the layers that block them, in scan order.
    struct ScannedGraph {
        GridGraph* Graph;
        int Mask;
    };

    Pathfinder _pathfinder;
    std::vector<ScannedGraph> _scanned;
    int _phaseCallback = 0;
};

} // namespace Navigation
