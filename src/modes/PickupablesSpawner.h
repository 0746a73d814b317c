#pragma once

#include "modes/PrepareGameSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace Abilities {
class PickupableSC;
class StatsChanger;
} // namespace Abilities
namespace Core {
class GameObject;
}
namespace Navigation {
class Path;
class PathRequester;
class ScenePathfinder;
} // namespace Navigation
namespace Progression {
class ValuesBalancer;
}

namespace Modes {

class BattleRoyale;
class PickupableAnchor;

// Before a stage starts: scatters experience spheres over the walkable ground, piles heaps of
// pickups around the anchors of the map that is on, and lays roads of experience pickups along
// paths that link those anchors in a random chain. Runs after the map switcher, since it samples
// the freshly scanned ground graph.
class PickupablesSpawner : public PrepareGameSystem {
public:
    // The scatter gives up after this many draws per object asked for (see SpawnRandomly).
    static constexpr int MaxDrawsPerObject = 50;

    // Designer fields.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    // For MapRadius.
    Core::Ref<BattleRoyale> _battleRoyale;
    // Its first graph is sampled.
    Core::Ref<Navigation::ScenePathfinder> _map;
    // The generic pickup, given _expBuff on roads.
    Core::Ref<Abilities::PickupableSC> _pickupableSC;
    Core::Ref<Abilities::StatsChanger> _expBuff;
    // The experience sphere scattered over the map.
    Core::Ref<const Core::GameObject> _onMapExpBuff;
    // Anchors of every map; only those on when preparation starts take part.
    std::vector<Core::Ref<PickupableAnchor>> _anchors;
    // A heap has a whole number of pickups in [_heapsMinScale, _heapsMaxScale).
    int _heapsMinScale = 0;
    int _heapsMaxScale = 0;
    // Heap radius in units, and the path points kept free at each end of a road.
    int _heapsRadius = 0;
    Core::Ref<Navigation::PathRequester> _pathRequester;
    // Chance that a link of the anchor chain gets a road.
    float _roadSpawnChance = 0.8f;
    // A road pickup on every _roadsDencity-th path point.
    int _roadsDencity = 1;
    // Horizontal scatter of road pickups around their point.
    float _roadJitter = 1.0f;

    // Chain links considered so far; names the road objects.
    int roadId = 0;

    void StartPreparation() override;
    bool IsSystemDoneWithRequiredPreparation() override { return _preparationIsDone; }

    void SpawnOnAnchors();
    // count instances of the template on walkable nodes within radius of the spawner, as its
    // children. Each draw that lands on a blocked node is drawn again; after
    // MaxDrawsPerObject x count draws in all the scatter stops with what it has placed and says
    // so in the log (ground without walkable nodes would otherwise never finish).
    void SpawnRandomly(const Core::GameObject& original, int count, float radius);
    // The same scatter of generic pickups that give sc.
    void SpawnRandomly(Abilities::StatsChanger& sc, int count, float radius);
    Core::Routine SpawnRoads();
    // Path callback: one road object, "Road {roadId}", with pickups along the path.
    void SpawnRoad(const std::shared_ptr<Navigation::Path>& path);

    // The anchors taking part in this preparation.
    const std::vector<Core::Ref<PickupableAnchor>>& ActiveAnchors() const { return _activeAnchors; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_valuesBalancer", &PickupablesSpawner::_valuesBalancer),
                            Core::Field("_battleRoyale", &PickupablesSpawner::_battleRoyale),
                            Core::Field("_map", &PickupablesSpawner::_map),
                            Core::Field("_pickupableSC", &PickupablesSpawner::_pickupableSC),
                            Core::Field("_expBuff", &PickupablesSpawner::_expBuff),
                            Core::Field("_onMapExpBuff", &PickupablesSpawner::_onMapExpBuff),
                            Core::Field("_anchors", &PickupablesSpawner::_anchors),
                            Core::Field("_heapsMinScale", &PickupablesSpawner::_heapsMinScale),
                            Core::Field("_heapsMaxScale", &PickupablesSpawner::_heapsMaxScale),
                            Core::Field("_heapsRadius", &PickupablesSpawner::_heapsRadius),
                            Core::Field("_pathRequester", &PickupablesSpawner::_pathRequester),
                            Core::Field("_roadSpawnChance", &PickupablesSpawner::_roadSpawnChance),
                            Core::Field("_roadsDencity", &PickupablesSpawner::_roadsDencity),
                            Core::Field("_roadJitter", &PickupablesSpawner::_roadJitter));
    }

private:
    template <typename Place> int Scatter(int count, float radius, Place place);

    std::vector<Core::Ref<PickupableAnchor>> _activeAnchors;
    bool _preparationIsDone = false;
};

} // namespace Modes
