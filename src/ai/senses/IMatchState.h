#pragma once

#include "platform/core/Vector3.h"

namespace Core {
class Transform;
}

namespace AI {

// The match as the bots read it: where the safe zone is and how big, and the map around it.
// The bots own this seam so they need nothing from the modes above them; the battle-royale
// match state implements it.
class IMatchState {
public:
    virtual ~IMatchState() = default;

    // Centre of the safe zone, y = 0.
    virtual Core::Vector3 SafeZoneCenter() const = 0;
    virtual float SafeZoneRadius() const = 0;
    // The radius the zone stops shrinking at.
    virtual float MinimalZoneRadius() const = 0;
    // Half the map's width, measured from its centre.
    virtual float MapRadius() const = 0;
    // The map's centre; the origin once the match is gone.
    virtual Core::Vector3 MapCenter() const = 0;
    // Where the bots' spawned points of interest hang (the match's object); null once it is gone.
    virtual Core::Transform* MatchTransform() const = 0;
};

} // namespace AI
