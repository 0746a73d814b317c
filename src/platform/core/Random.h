#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <array>
#include <cstdint>

namespace Core {

// The engine's seedable random source. The generator (xoshiro128**, seeded through splitmix64)
// and every draw are built from integer arithmetic only, so a seed gives the same sequence on
// every platform and compiler and a battle replays exactly.
class Random {
public:
    // The whole generator state; saving it and setting it back replays the draws that follow.
    struct State {
        std::array<uint32_t, 4> Words{};
        bool operator==(const State&) const = default;
    };

    explicit Random(uint64_t seed = 0);
    void SetSeed(uint64_t seed);

    State GetState() const { return _state; }
    // An all-zero state would make the generator stick at zero, so it is replaced by seed 0's.
    void SetState(const State& state);

    // Uniform in [0, 1], both bounds included.
    float Value();
    // Uniform between min and max, both bounds included (the bounds may come in either order).
    float Range(float min, float max);
    // Uniform in [min, max): max itself is never returned. When max <= min the result is min.
    int Range(int min, int max);

    // Uniform point in the unit ball (surface included).
    Vector3 InsideUnitSphere();
    // Uniform point in the unit disc (edge included).
    Vector2 InsideUnitCircle();
    // Uniform direction: a unit vector.
    Vector3 OnUnitSphere();
    // Uniform random rotation.
    Quaternion Rotation();

    // The raw generator output, for callers that need bits rather than a distribution.
    uint32_t NextUInt();

private:
    // Uniform in [0, bound) without modulo bias; bound must be at least 1.
    uint32_t Below(uint64_t bound);
    // Uniform in [-2^23, 2^23]: the grid every float draw in [-1, 1] is built on.
    int64_t LatticeCoordinate();

    State _state;
};

} // namespace Core
