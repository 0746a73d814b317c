/*
 * Fills the map with pickups in a fixed order: spheres scattered at random, heaps on the active
 * anchors, then roads between those anchors. StartPreparation does the first two at once and, if
 * roads are possible, leaves the rest to the SpawnRoads routine, which requests one path at a time
 * and has SpawnRoad lay pickups along it. The done flag is raised by whichever of the two finishes
 * the work, and the game mode waits for it. Both SpawnRandomly overloads share Scatter and differ
 * only in what they place.
 */
#include "modes/PickupablesSpawner.h"

// The changer's header reads its character inline, so the character comes first.
#include "abilities/changers/PickupableSC.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "modes/BattleRoyale.h"
#include "modes/PickupableAnchor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/PathRequester.h"
#include "platform/navigation/ScenePathfinder.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace Modes {

void PickupablesSpawner::StartPreparation() {
    // A scene holds the anchors of every map; those of the maps switched off stay empty.
    _activeAnchors.clear();
    for (const auto& anchor : _anchors)
        if (PickupableAnchor* a = anchor.Get(); a && a->GetGameObject().ActiveInHierarchy())
            _activeAnchors.emplace_back(a);

    BattleRoyale* mode = _battleRoyale.Get();
    // Without a mode the stage counts as 1 and the radius as 0, so every draw falls on the
    // spawner's own position.
    const int stage = mode ? mode->Info().Stage : 1;
    const int spheres = _valuesBalancer ? _valuesBalancer->ExpSpheresOnMap(stage) : 0;
    const float radius = mode ? mode->Info().MapRadius() : 0.0f;
    if (const Core::GameObject* sphere = _onMapExpBuff.Get())
        SpawnRandomly(*sphere, spheres, radius);
    else
        Core::Log::Error("Pickup spawner '{}' has no experience sphere to scatter", Name());

    if (!_activeAnchors.empty()) {
        SpawnOnAnchors();
        // A road needs two anchors to link. On this path the done flag stays down until SpawnRoads
        // has finished.
        if (_roadSpawnChance > 0.0f && _pathRequester && _activeAnchors.size() >= 2) {
            StartRoutine(SpawnRoads());
            return;
        }
    }
    _preparationIsDone = true;
}

template <typename Place> int PickupablesSpawner::Scatter(int count, float radius, Place place) {
    // Asking for nothing returns before the ground check, so it logs no error on a scene without a
    // graph.
    if (count < 1)
        return 0;
    Navigation::ScenePathfinder* map = _map.Get();
    const Navigation::GridGraph* ground = map ? map->GroundGraph() : nullptr;
    if (!ground) {
        Core::Log::Error("Pickup spawner '{}' has no ground graph to scatter on", Name());
        return 0;
    }
    const Core::Vector3 origin = GetTransform().Position();
    // The budget is shared by the whole scatter, not counted per object: 10 pickups get 500 draws
    // together, however they are spread.
    const long maxDraws = static_cast<long>(MaxDrawsPerObject) * count;
    int placed = 0;
    long draws = 0;
    while (placed < count) {
        if (draws == maxDraws) {
            Core::Log::Warning("Pickup spawner '{}' placed {} of {} pickups: no more walkable ground found within {} "
                               "after {} draws",
                               Name(), placed, count, radius, draws);
            break;
        }
        ++draws;
        const Core::Vector3 p = GetWorld().GetRandom().InsideUnitSphere();
        const Navigation::GraphNode node =
            ground->NearestNode({origin.x + p.x * radius, 0.0f, origin.z + p.z * radius}, false);
        if (!node.Found || !node.Walkable)
            continue;
        // The node's position is used, not the drawn point, so pickups stand on walkable ground.
        // Nodes already used are not remembered, so two pickups can share one.
        place(node.Position);
        ++placed;
    }
    return placed;
}

void PickupablesSpawner::SpawnRandomly(const Core::GameObject& original, int count, float radius) {
    Scatter(count, radius, [&](const Core::Vector3& at) {
        GetWorld().Instantiate(original, at, Core::Quaternion::Identity(), &GetGameObject());
    });
}

void PickupablesSpawner::SpawnRandomly(Abilities::StatsChanger& sc, int count, float radius) {
    Abilities::PickupableSC* generic = _pickupableSC.Get();
    if (!generic) {
        Core::Log::Error("Pickup spawner '{}' has no generic pickup", Name());
        return;
    }
    Scatter(count, radius, [&](const Core::Vector3& at) {
        Core::GameObject& pickup =
            GetWorld().Instantiate(generic->GetGameObject(), at, Core::Quaternion::Identity(), &GetGameObject());
        // The instance is a copy of the generic pickup's own object, so it has this component. All
        // pickups of the scatter are given the same sc.
        pickup.GetComponent<Abilities::PickupableSC>()->SetSC(&sc);
    });
}

void PickupablesSpawner::SpawnOnAnchors() {
    for (const auto& link : _activeAnchors) {
        // The upper bound is exclusive: 3 and 6 give 3, 4 or 5. An anchor that overrides the count
        // ignores this number.
        const int count = GetWorld().GetRandom().Range(_heapsMinScale, _heapsMaxScale);
        if (PickupableAnchor* anchor = link.Get())
            anchor->Spawn(count, static_cast<float>(_heapsRadius));
    }
}

// Links the anchors in a random chain by drawing indices without putting them back. With four
// anchors drawn as 2, 0, 3, 1 the links are 2-0, 0-3 and 3-1, so each anchor is visited once.
Core::Routine PickupablesSpawner::SpawnRoads() {
    Core::Random& random = GetWorld().GetRandom();
    std::vector<int> left(_activeAnchors.size());
    std::iota(left.begin(), left.end(), 0);
    const auto take = [&] {
        const auto at = left.begin() + random.Range(0, static_cast<int>(left.size()));
        const int index = *at;
        left.erase(at);
        return index;
    };
    int from = take();
    while (!left.empty()) {
        const int to = take();
        // Counted for skipped links too, so road names can have gaps.
        ++roadId;
        PickupableAnchor* a = _activeAnchors[static_cast<size_t>(from)].Get();
        PickupableAnchor* b = _activeAnchors[static_cast<size_t>(to)].Get();
        Navigation::PathRequester* requester = _pathRequester.Get();
        if (random.Value() < _roadSpawnChance && a && b && requester) {
            // The path may arrive after the spawner is gone, so the callback checks a Ref instead
            // of capturing this.
            Core::Ref<PickupablesSpawner> self(this);
            requester->StartPath(a->Position(), b->Position(), [self](std::shared_ptr<Navigation::Path> path) {
                if (PickupablesSpawner* spawner = self.Get())
                    spawner->SpawnRoad(path);
            });
            // SpawnRoad names its road from the current roadId, so the next link must not start
            // while this request is still running.
            while (_pathRequester && !_pathRequester->IsDone())
                co_await Core::NextFrame{};
        }
        from = to;
    }
    _preparationIsDone = true;
}

void PickupablesSpawner::SpawnRoad(const std::shared_ptr<Navigation::Path>& path) {
    if (!path)
        return;
    // The claim is held while the waypoints are read; points refers into the path, so the release
    // must stay below the loop.
    path->Claim(this);
    Core::GameObject& road = GetWorld().CreateGameObject(fmt::format("Road {}", roadId), &GetGameObject());
    Abilities::PickupableSC* generic = _pickupableSC.Get();
    const auto& points = path->Waypoints;
    const int n = static_cast<int>(points.size());
    // Keeps the remainder below from dividing by zero when the designer value is 0.
    const int density = std::max(1, _roadsDencity);
    for (int i = 0; i < n && generic; ++i) {
        // Leaves the ends of the road to the heaps. With 10 points, a heap radius of 2 and a
        // density of 2, only points 3 to 7 qualify and pickups land on 4 and 6.
        if (!(_heapsRadius < i && i < n - _heapsRadius && i % density == 0))
            continue;
        const Core::Vector3 p = GetWorld().GetRandom().InsideUnitSphere();
        const Core::Vector3& point = points[static_cast<size_t>(i)];
        const Core::Vector3 at{point.x + _roadJitter * p.x, point.y, point.z + _roadJitter * p.z};
        Core::GameObject& pickup =
            GetWorld().Instantiate(generic->GetGameObject(), at, Core::Quaternion::Identity(), &road);
        pickup.GetComponent<Abilities::PickupableSC>()->SetSC(_expBuff.Get());
    }
    path->Release(this);
}

} // namespace Modes
