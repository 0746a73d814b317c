#pragma once

#include "platform/core/Handle.h"

#include <array>
#include <vector>

namespace Media {
class ParticleEffect;
}

namespace Client {

struct SceneFrame;

// Draws particle effects without art: a play is a burst whose look follows the effect
// object's name ("slash": an arc in front, "hit": sparks, "death"/"die": smoke, "heal": rising
// green), a looping effect is a field of drifting motes around its object (the maps' ambient
// effects), and every Emit adds a burst of that many particles. Colours come from a renderer
// on the effect's object when it has one. Times are scaled game seconds.
class ParticleTracker {
public:
    static constexpr double BurstSeconds = 0.6;

    void Draw(Media::ParticleEffect& effect, double now, SceneFrame& frame);
    // Forgets the effects that were not drawn since the last call.
    void EndFrame();

private:
    struct Burst {
        double Start = -1.0;
        int Count = 0;
    };
    struct State {
        Core::Handle Effect;
        int Emitted = -1;
        std::array<Burst, 6> Bursts{};
        int NextBurst = 0;
        bool Seen = false;
    };
    State& Find(const Media::ParticleEffect& effect);

    std::vector<State> _states;
};

} // namespace Client
