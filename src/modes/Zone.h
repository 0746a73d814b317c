#pragma once

#include "platform/core/Vector3.h"

#include <optional>

namespace Navigation {
class GridGraph;
}

namespace Modes {

class BattleRoyale;

// The battle's safe zone: placed at a random centre around the mode, full size, marked for the
// bots, still until the countdown ends and then shrinking every frame. Spawn points are found
// on the walkable ground within its reach. Its centre and radius live in the match state
// (BRState), where the zone damage, the zone ring and the bots read them.
class Zone {
public:
    explicit Zone(BattleRoyale& mode) : _mode(mode) {}

    // Takes the ground graph of the mode's map, centres the zone within half its starting
    // radius of the mode and marks the centre as a point of interest for the bots.
    void Setup();
    bool IsMooving() const { return _zoneIsMooving; }
    void StartMooving() { _zoneIsMooving = true; }
    // One frame's shrink while the zone moves; it stops once the radius is not above the
    // minimum (the last step may take it slightly below).
    void Shrink(float deltaTime);

    // A walkable point within radius / 2 of the mode: one of five random draws, else the
    // walkable node within that reach nearest to the last draw (with a warning); throws failure
    // only when that reach holds no walkable ground at all.
    Core::Vector3 FindSpawnPoint(float radius, const char* failure);

private:
    std::optional<Core::Vector3> NearestWalkableInReach(const Core::Vector3& candidate, const Core::Vector3& origin,
                                                        float reach) const;

    BattleRoyale& _mode;
    Navigation::GridGraph* _ground = nullptr;
    bool _zoneIsMooving = false;
};

} // namespace Modes
