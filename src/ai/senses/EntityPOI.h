#pragma once

#include "ai/senses/PointOfInterest.h"

namespace AI {

// A point that stands for something that can be an enemy and can die.
class EntityPOI : public PointOfInterest {
public:
    EntityPOI(Core::Transform& anchor, bool isDynamic) : PointOfInterest(anchor, isDynamic) {}

    virtual bool IsEnemy(int callerCommandId) const = 0;
    virtual bool IsDead() const = 0;
};

} // namespace AI
