#include "ai/actions/RandomRotationWobbling.h"

#include "ai/AiInput.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace AI {

namespace {

// Below this speed (degrees per second) the body counts as at rest and gets a new target.
constexpr float RestSpeed = 1.0f;
// The speed a new target starts from, so the same frame's smoothing cannot draw again at once.
constexpr float KickSpeed = 2.0f;

float BodyYaw(const Characters::BodyControl& control) { return control.CurrentBodyTransf().EulerAngles().y; }

} // namespace

float RandomRotationWobbling::SmoothDamp(float current, float goal, float& velocity, float smoothTime, float maxSpeed,
                                         float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - goal, -maxChange, maxChange);
    const float limitedGoal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = limitedGoal + (change + temp) * e;
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        // (out - goal) / deltaTime, written out so a paused frame (delta 0) cannot divide.
        velocity = 0.0f;
    }
    return out;
}

void RandomRotationWobbling::OnStateEnter(AiInput& ai) {
    _normalRot = BodyYaw(*ai.Character().Control);
    _routine = ai.StartRoutine(Wobbling(ai));
}

void RandomRotationWobbling::OnStateExit(AiInput& ai) {
    if (_routine)
        ai.StopRoutine(_routine);
    _routine = {};
}

float RandomRotationWobbling::DrawTarget(AiInput& ai) const {
    return ai.GetWorld().GetRandom().Range(_normalRot - _maxAngle, _normalRot + _maxAngle);
}

Core::Routine RandomRotationWobbling::Wobbling(AiInput& ai) {
    Core::Ref<Characters::BodyControl> control = ai.Character().Control;
    float velocity = KickSpeed;
    float target = DrawTarget(ai);
    while (Characters::BodyControl* body = control.Get()) {
        if (std::fabs(velocity) <= RestSpeed) {
            velocity = KickSpeed;
            target = DrawTarget(ai);
        }
        const float current = BodyYaw(*body);
        // The target's equivalent angle nearest to the current yaw.
        float delta = target - current;
        delta = std::clamp(delta - 360.0f * std::floor(delta / 360.0f), 0.0f, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        const float yaw = SmoothDamp(current, current + delta, velocity, _wobblingSmoothTime, _wobblingSpeed,
                                     ai.GetWorld().GetTime().DeltaTime());
        body->CurrentBodyTransf().SetEulerAngles({0.0f, yaw, 0.0f});
        co_await Core::NextFrame();
    }
}

} // namespace AI
