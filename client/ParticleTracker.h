#pragma once

#include "platform/core/Handle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Core {
struct Vector3;
}
namespace Media {
class ParticleEffect;
struct BodyLook;
} // namespace Media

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
    // The small burst where a body dies: bits of its colours flung out and a puff on the
    // ground, at progress 0..1 through it.
    static void DeathBurst(const Core::Vector3& feet, const Media::BodyLook& look, float progress, uint32_t seed,
                           SceneFrame& frame);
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
