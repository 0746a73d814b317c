#pragma once

#include "ai/graph/AiAction.h"
#include "platform/core/Routine.h"

namespace AI {

// Sways an attacking bot's body left and right around the heading it had when the state
// began: every frame the yaw is smoothed (critically damped) towards a target drawn within
// maxAngle of that heading, and a new target is drawn once the body has almost come to rest.
class RandomRotationWobbling : public AiAction {
public:
    RandomRotationWobbling(float maxAngle, float wobblingSpeed, float wobblingSmoothTime)
        : _maxAngle(maxAngle), _wobblingSpeed(wobblingSpeed), _wobblingSmoothTime(wobblingSmoothTime) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}
    void OnStateExit(AiInput& ai) override;

    // The yaw at entry, which the targets are drawn around.
    float NormalRotation() const { return _normalRot; }
    Core::RoutineHandle Routine() const { return _routine; }

    // One step of the critically damped smoother: returns the new value and updates velocity.
    static float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

private:
    Core::Routine Wobbling(AiInput& ai);
    float DrawTarget(AiInput& ai) const;

    float _maxAngle;
    float _wobblingSpeed;
    float _wobblingSmoothTime;
    Core::RoutineHandle _routine;
    float _normalRot = 0.0f;
};

} // namespace AI
