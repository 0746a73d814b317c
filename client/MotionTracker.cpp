/*
 * Computes each body's pose for the frame from its animator's flags and triggers. Evaluate finds
 * or creates the state for the animator's handle, notes when actions began and derives the pose
 * from the time since then. Death overrides everything; otherwise running or breathing gives the
 * base pose, and attack and damage are layered on top. EndFrame must follow the frame's Evaluate
 * calls, because it drops the states that none of them touched.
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
    // A negative start marks an action that has not begun.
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
    // The returned reference holds only until the next new state, which may move the vector's
    // contents.
    _states.push_back({});
    _states.back().Animator = handle;
    return _states.back();
}

BodyMotion MotionTracker::Evaluate(Media::Animator& animator, double now, float deltaTime) {
    State& s = Find(animator);
    s.Seen = true;
    if (animator.ConsumeTrigger("Attack"))
        s.AttackStart = now;
    if (animator.ConsumeTrigger("Damage"))
        s.DamageStart = now;
    // The trigger is consumed even when the body is already dying, but the first start time is
    // kept so the fall does not restart.
    if (animator.ConsumeTrigger("Die") && s.DieStart < 0.0)
        s.DieStart = now;
    if (animator.GetBool("Die") && s.DieStart < 0.0)
        s.DieStart = now;

    BodyMotion motion;
    if (s.DieStart >= 0.0) {
        // Stays down once it has fallen.
        const double t = std::min(1.0, (now - s.DieStart) / DieSeconds);
        // Falls fast and then settles: halfway through, eased is 0.75 and the body is already
        // tilted 67.5 degrees.
        const double eased = 1.0 - (1.0 - t) * (1.0 - t);
        motion.EulerDegrees.z = static_cast<float>(90.0 * eased);
        motion.Offset.y = static_cast<float>(-0.25 * t);
        motion.Scale.y = static_cast<float>(1.0 - 0.4 * t);
        const double burst = (now - s.DieStart) / DeathBurstSeconds;
        motion.Death = burst < 1.0 ? static_cast<float>(std::max(burst, 0.0)) : -1.0f;
        return motion;
    }
    if (animator.GetBool("Run")) {
        s.RunPhase += deltaTime * 2.2;
        // A hop a step: squashed as it lands, stretched in the air, the volume kept.
        const double hop = std::sin(s.RunPhase * Pi);
        const double air = std::abs(hop);
        // At the top of a hop (air = 1) the height is 1.072 and the width about 0.966; on the
        // ground the height is 0.952.
        const double stretch = 1.0 + 0.12 * (air - 0.4);
        motion.Offset.y = static_cast<float>(0.12 * air);
        motion.EulerDegrees.x = 10.0f;
        motion.EulerDegrees.z = static_cast<float>(4.0 * hop);
        motion.Scale.y = static_cast<float>(stretch);
        motion.Scale.x = motion.Scale.z = static_cast<float>(1.0 / std::sqrt(stretch));
    } else {
        s.RunPhase = 0.0;
        // Breathing, each body at its own phase so a crowd does not bob in step.
        const double phase = now * 1.6 + 0.37 * static_cast<double>(animator.InstanceId() % 17);
        const double breath = std::sin(phase * Pi);
        motion.Offset.y = static_cast<float>(0.02 * (breath + 1.0));
        motion.Scale.y = static_cast<float>(1.0 + 0.035 * breath);
        motion.Scale.x = motion.Scale.z = static_cast<float>(1.0 - 0.015 * breath);
    }
    const double attack = Progress(s.AttackStart, AttackSeconds, now);
    if (attack >= 0.0) {
        const double swing = std::sin(attack * Pi);
        // Drawn back a little first, then thrown forward, stretched along the bite.
        const double lunge =
            attack < 0.25 ? -0.4 * std::sin(attack / 0.25 * Pi * 0.5) : std::sin((attack - 0.25) / 0.75 * Pi);
        // Added to the base pose, so a running body keeps its hop while it attacks. At 0.625 of
        // the attack lunge peaks at 1, which is 0.4 forward.
        motion.Offset.z += static_cast<float>(0.4 * lunge);
        motion.EulerDegrees.x += static_cast<float>(15.0 * swing);
        motion.Scale.z *= static_cast<float>(1.0 + 0.2 * std::max(lunge, 0.0));
        motion.Scale.y *= static_cast<float>(1.0 - 0.08 * std::max(lunge, 0.0));
    }
    const double damage = Progress(s.DamageStart, DamageSeconds, now);
    if (damage >= 0.0) {
        // The flash fades from 1 to 0, and the sideways shake dies away with it.
        motion.Flash = static_cast<float>(1.0 - damage);
        motion.Offset.x += static_cast<float>(0.06 * std::sin(damage * 40.0) * (1.0 - damage));
    }
    return motion;
}

void MotionTracker::EndFrame() {
    // Erasing has to come before the marks are cleared, or every state would go. A body that
    // returns later starts afresh.
    std::erase_if(_states, [](const State& s) { return !s.Seen; });
    for (State& s : _states)
        s.Seen = false;
}

} // namespace Client
