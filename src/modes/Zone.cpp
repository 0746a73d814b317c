/*
 * Places and shrinks the battle's zone and finds spawn points on walkable ground. Setup has to run
 * first: it stores the ground graph that the spawn search reads, and writes the centre and radius
 * into the match state. Shrink then lowers that radius frame by frame, but only after StartMooving
 * has been called.
 */
#include "modes/Zone.h"

#include "ai/senses/PointOfInterest.h"
#include "ai/senses/SceneInfo.h"
#include "modes/BattleRoyale.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/ScenePathfinder.h"

#include <fmt/format.h>
#include <memory>
#include <stdexcept>

namespace Modes {

namespace {

// Random draws before a spawn falls back to a search: the sixth is never tested.
constexpr int SpawnTries = 6;

} // namespace

void Zone::Setup() {
    Navigation::ScenePathfinder* map = _mode._map.Get();
    // A missing map does not stop Setup; the zone is still placed, and FindSpawnPoint throws
    // later.
    _ground = map ? map->GroundGraph() : nullptr;

    BRState& zone = _mode.Info();
    Core::World& world = _mode.GetWorld();
    const Core::Vector3 p = world.GetRandom().InsideUnitSphere();
    const Core::Vector3 origin = _mode.GetTransform().Position();
    const float reach = _mode._startingZoneRadius * 0.5f;
    // The draw lies inside a unit sphere and its height is dropped, so the offset is at most half
    // the radius. With a starting radius of 100 the centre is within 50 of the mode, which
    // therefore begins inside the zone.
    zone.ZoneCenter = {origin.x + p.x * reach, 0.0f, origin.z + p.z * reach};
    zone.CurrentZoneRadius = _mode._startingZoneRadius;

    Core::GameObject& center = world.CreateGameObject("CenterOfZone", &_mode.GetGameObject());
    center.GetTransform().SetPosition(zone.ZoneCenter);
    if (_mode._aiSceneInfo)
        _mode._aiSceneInfo->AddPOI(std::make_shared<AI::PointOfInterest>(center.GetTransform(), false));
    else
        Core::Log::Error("Battle royale '{}' has no scene info for the zone's centre", _mode.Name());
}

void Zone::Shrink(float deltaTime) {
    BRState& zone = _mode.Info();
    if (_zoneIsMooving && zone.CurrentZoneRadius > _mode._minimalZoneRadius)
        zone.CurrentZoneRadius -= _mode._zoneSpeed * deltaTime;
}

Core::Vector3 Zone::FindSpawnPoint(float radius, const char* failure) {
    if (!_ground)
        throw std::runtime_error(fmt::format("{} The scene has no ground graph.", failure));
    const Core::Vector3 origin = _mode.GetTransform().Position();
    Core::Random& random = _mode.GetWorld().GetRandom();
    Core::Vector3 candidate;
    // The counter drops before the test, so the body runs for 5, 4, 3, 2 and 1. After the loop
    // candidate holds the fifth draw, which the fallback measures from.
    for (int counter = SpawnTries; --counter > 0;) {
        const Core::Vector3 p = random.InsideUnitSphere();
        candidate = {origin.x + p.x * radius * 0.5f, 0.0f, origin.z + p.z * radius * 0.5f};
        const Navigation::GraphNode node = _ground->NearestNode(candidate, false);
        if (node.Found && node.Walkable)
            return candidate;
    }
    // Five unlucky draws on a map with ground to spare are bad luck, not a broken scene: the
    // match must still start.
    if (const std::optional<Core::Vector3> fallback = NearestWalkableInReach(candidate, origin, radius * 0.5f)) {
        Core::Log::Warning("{} Spawning on the nearest walkable node instead.", failure);
        return *fallback;
    }
    throw std::runtime_error(failure);
}

// Scans the whole grid, so it serves only as the fallback, and needs _ground to be set. Heights
// are zeroed and distances stay squared: with a reach of 20 the limit is 400, and a cell 12 and 16
// away gives exactly 400 and still counts.
std::optional<Core::Vector3> Zone::NearestWalkableInReach(const Core::Vector3& candidate, const Core::Vector3& origin,
                                                          float reach) const {
    std::optional<Core::Vector3> best;
    float bestSq = 0.0f;
    const float reachSq = reach * reach;
    // Row by row, so equal distances go to the smaller z, then the smaller x.
    for (int z = 0; z < _ground->Depth(); ++z)
        for (int x = 0; x < _ground->Width(); ++x) {
            if (!_ground->IsWalkable({x, z}))
                continue;
            Core::Vector3 centre = _ground->CellCentre({x, z});
            centre.y = 0.0f;
            const Core::Vector3 fromOrigin{centre.x - origin.x, 0.0f, centre.z - origin.z};
            if (fromOrigin.SqrMagnitude() > reachSq)
                continue;
            const float sq = (centre - candidate).SqrMagnitude();
            // The strict comparison keeps the first cell found on a tie, which the scan order
            // relies on.
            if (!best || sq < bestSq) {
                best = centre;
                bestSq = sq;
            }
        }
    return best;
}

} // namespace Modes
