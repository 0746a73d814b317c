#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace Media {
class Animator;
}

namespace Client {

// How a body moves this frame, relative to where its object stands: applied at the body's feet.
struct BodyMotion {
    Core::Vector3 Offset;
    Core::Vector3 EulerDegrees;
    Core::Vector3 Scale = Core::Vector3::One();
    // 0..1: how much the body flashes (it was hurt).
    float Flash = 0.0f;
    // 0..1 through the burst of a body that just died; -1 otherwise.
    float Death = -1.0f;
};

// Plays the animator parameters the client knows as simple motion: a standing body breathes
// (a slow bob and swell), "Run" (a bool) hops it along with squash and stretch and leans it
// forward, and the triggers "Attack" (a lunge), "Damage" (a flash and a shiver) and "Die"
// (a burst, then it topples and sinks; "Die" as a bool works too). The triggers are consumed,
// as a client that plays them does. Times are in scaled game seconds, so a pause freezes them.
class MotionTracker {
public:
    static constexpr double AttackSeconds = 0.3;
    static constexpr double DamageSeconds = 0.3;
    static constexpr double DieSeconds = 0.7;
    static constexpr double DeathBurstSeconds = 0.6;

    BodyMotion Evaluate(Media::Animator& animator, double now, float deltaTime);
    // Forgets the animators that were not evaluated since the last call.
    void EndFrame();
    int TrackedCount() const { return static_cast<int>(_states.size()); }

private:
    struct State {
        Core::Handle Animator;
        double AttackStart = -1.0;
        double DamageStart = -1.0;
        double DieStart = -1.0;
        double RunPhase = 0.0;
        bool Seen = false;
    };
    State& Find(const Media::Animator& animator);

    std::vector<State> _states;
};

} // namespace Client
