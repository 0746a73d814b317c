/*
 * Turns animator parameters into an offset, rotation, scale and flash for the current frame.
 * Evaluate keeps start times per animator handle and computes the pose from the time since then;
 * just the run cycle accumulates. Call it for each live animator, then EndFrame once, which drops
 * the states not visited.
 */
#include "client/MotionTracker.h"

#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

constexpr double Pi = 3.14159265358979;

// 0..1 through an action that started at start, or -1 when it is not running.
double Progress(double start, double length, double now) {
    if (start < 0.0)
        return -1.0;
    const double t = (now - start) / length;
    return t >= 1.0 ? -1.0 : std::max(t, 0.0);
}

} // namespace

MotionTracker::State& MotionTracker::Find(const Media::Animator& animator) {
    const Core::Handle handle = animator.GetHandle();
    for (State& s : _states)
        if (s.Animator == handle)
            return s;
    // The returned reference points into the vector, so another Find that adds a state may
    // invalidate it.
    _states.push_back({});
    _states.back().Animator = handle;
    return _states.back();
}

BodyMotion MotionTracker::Evaluate(Media::Animator& animator, double now, float deltaTime) {
    State& s = Find(animator);
    s.Seen = true;
    // Triggers are consumed before the death branch, so those fired on a dead body do not linger.
    // A new attack or hit restarts its motion, while death keeps its first start time.
    if (animator.ConsumeTrigger("Attack"))
        s.AttackStart = now;
    if (animator.ConsumeTrigger("Damage"))
        s.DamageStart = now;
    if (animator.ConsumeTrigger("Die") && s.DieStart < 0.0)
        s.DieStart = now;
    if (animator.GetBool("Die") && s.DieStart < 0.0)
        s.DieStart = now;

    BodyMotion motion;
    if (s.DieStart >= 0.0) {
        // Stays down once it has fallen.
        const double t = std::min(1.0, (now - s.DieStart) / DieSeconds);
        // Falls fast, then slows: halfway through, t = 0.5 gives 0.75, a tilt of 67.5 degrees.
        const double eased = 1.0 - (1.0 - t) * (1.0 - t);
        motion.EulerDegrees.z = static_cast<float>(90.0 * eased);
        motion.Offset.y = static_cast<float>(-0.25 * t);
        motion.Scale.y = static_cast<float>(1.0 - 0.4 * t);
        return motion;
    }
    if (animator.GetBool("Run")) {
        s.RunPhase += deltaTime * 2.2;
        // The absolute value makes one hop per unit of phase, about 2.2 per second.
        const double bob = std::abs(std::sin(s.RunPhase * Pi));
        motion.Offset.y = static_cast<float>(0.1 * bob);
        motion.EulerDegrees.x = 10.0f;
        motion.Scale.y = static_cast<float>(1.0 - 0.06 * bob);
    } else {
        s.RunPhase = 0.0;
    }
    const double attack = Progress(s.AttackStart, AttackSeconds, now);
    if (attack >= 0.0) {
        const double swing = std::sin(attack * Pi);
        // Added to the run pose rather than replacing it: at mid-swing a running body leans 10 +
        // 15 = 25 degrees.
        motion.Offset.z += static_cast<float>(0.35 * swing);
        motion.EulerDegrees.x += static_cast<float>(15.0 * swing);
        motion.Scale.z *= static_cast<float>(1.0 + 0.15 * swing);
    }
    const double damage = Progress(s.DamageStart, DamageSeconds, now);
    if (damage >= 0.0) {
        motion.Flash = static_cast<float>(1.0 - damage);
        // The shiver fades out with the flash, ending without a jump.
        motion.Offset.x += static_cast<float>(0.06 * std::sin(damage * 40.0) * (1.0 - damage));
    }
    return motion;
}

void MotionTracker::EndFrame() {
    std::erase_if(_states, [](const State& s) { return !s.Seen; });
    for (State& s : _states)
        s.Seen = false;
}

} // namespace Client
