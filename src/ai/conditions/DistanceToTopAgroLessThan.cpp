/*
 * The top event drives Retarget, which keeps a point on the top character; Check only measures the
 * distance to that point and does not ask the threat table.
 */
#include "ai/conditions/DistanceToTopAgroLessThan.h"

#include "ai/AiInput.h"
#include "ai/senses/CharacterPOI.h"
#include "characters/Character.h"

namespace AI {

DistanceToTopAgroLessThan::DistanceToTopAgroLessThan(bool desired, float targetDistance, AiInput& ai)
    : AiCondition(desired), _targetDistance(targetDistance) {
    // The listener holds a bare this, so the condition must stay at its address while subscribed.
    _topListener = ai.AgroTable().OnNewTopAgro.AddListener(ai, [this](Characters::Character* top) { Retarget(top); });
}

void DistanceToTopAgroLessThan::Retarget(Characters::Character* character) {
    if (character)
        FollowCharacter(_target, _characterPoint, *character, true);
    else
        _target.reset();
}

bool DistanceToTopAgroLessThan::Check(AiInput& ai) {
    if (!_target)
        return !Desired();
    return (Core::Vector3::Distance(ai.Position(), _target->Position()) < _targetDistance) == Desired();
}

} // namespace AI
