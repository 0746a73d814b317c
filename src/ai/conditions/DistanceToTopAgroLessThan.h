#pragma once

#include "ai/graph/AiCondition.h"
#include "platform/core/Connection.h"

#include <memory>

namespace Characters {
class Character;
}

namespace AI {

class CharacterPOI;
class PointOfInterest;

// Whether the bot is closer than the distance to its top agro. The condition learns the top
// only through the threat table's top event, so a top that existed before it was built stays
// hidden until the next change; without a target it counts as far away.
class DistanceToTopAgroLessThan : public AiCondition {
public:
    // The controller is used only to subscribe to its threat table.
    DistanceToTopAgroLessThan(bool desired, float targetDistance, AiInput& ai);

    std::string ToString() const override {
        return Describe("Distance to top agro less than", "Distance to top agro more than");
    }
    bool Check(AiInput& ai) override;

    void Retarget(Characters::Character* character);
    const std::shared_ptr<PointOfInterest>& Target() const { return _target; }

private:
    std::shared_ptr<PointOfInterest> _target;
    // The last point at a character, moved over at the next retarget when free (FollowCharacter).
    std::shared_ptr<CharacterPOI> _characterPoint;
    float _targetDistance;
    Core::ScopedConnection _topListener;
};

} // namespace AI
