#include "platform/core/Random.h"

#include <cmath>

namespace Core {
namespace {

// Float draws are multiples of 2^-24 in [0, 1] (and of 2^-23 in [-1, 1]): exact in a float,
// so the bounds themselves are reachable and no rounding can step past them.
constexpr uint64_t UnitSteps = 1u << 24;
constexpr int64_t HalfSteps = 1 << 23;
constexpr int64_t SquaredRadius = HalfSteps * HalfSteps;

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

bool IsZero(const Random::State& s) { return s.Words == std::array<uint32_t, 4>{}; }

float ToUnitCoordinate(int64_t lattice) { return static_cast<float>(lattice) / static_cast<float>(HalfSteps); }

} // namespace

Random::Random(uint64_t seed) { SetSeed(seed); }

void Random::SetSeed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    _state.Words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                    static_cast<uint32_t>(b >> 32)};
    if (IsZero(_state))
        _state.Words[0] = 1;
}

void Random::SetState(const State& state) {
    if (IsZero(state))
        SetSeed(0);
    else
        _state = state;
}

uint32_t Random::NextUInt() {
    auto& s = _state.Words;
    uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

uint32_t Random::Below(uint64_t bound) {
    // Multiply-shift with rejection of the short first interval (Lemire): unbiased, and usually
    // one draw.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        auto threshold = static_cast<uint32_t>((uint64_t{1} << 32) % bound);
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int64_t Random::LatticeCoordinate() { return static_cast<int64_t>(Below(2 * HalfSteps + 1)) - HalfSteps; }

float Random::Value() { return static_cast<float>(Below(UnitSteps + 1)) / static_cast<float>(UnitSteps); }

float Random::Range(float min, float max) {
    uint32_t steps = Below(UnitSteps + 1);
    if (steps == UnitSteps)
        return max;
    // Double keeps max - min finite for any pair of floats; the clamp keeps rounding inside.
    double t = static_cast<double>(steps) / static_cast<double>(UnitSteps);
    auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

Vector3 Random::InsideUnitSphere() {
    // Rejection on the integer grid: the accept test is exact, so it cannot differ by platform.
    while (true) {
        int64_t x = LatticeCoordinate(), y = LatticeCoordinate(), z = LatticeCoordinate();
        if (x * x + y * y + z * z <= SquaredRadius)
            return {ToUnitCoordinate(x), ToUnitCoordinate(y), ToUnitCoordinate(z)};
    }
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        int64_t x = LatticeCoordinate(), y = LatticeCoordinate();
        if (x * x + y * y <= SquaredRadius)
            return {ToUnitCoordinate(x), ToUnitCoordinate(y)};
    }
}

Vector3 Random::OnUnitSphere() {
    // Points very near the centre are dropped: the grid would bias their directions.
    while (true) {
        int64_t x = LatticeCoordinate(), y = LatticeCoordinate(), z = LatticeCoordinate();
        int64_t squared = x * x + y * y + z * z;
        if (squared <= SquaredRadius && squared * 10000 >= SquaredRadius) {
            // sqrt and division are correctly rounded everywhere, so this stays reproducible.
            double length = std::sqrt(static_cast<double>(squared));
            return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
        }
    }
}

Quaternion Random::Rotation() {
    // A uniform direction in 4D is a uniform rotation; no trigonometry keeps it reproducible.
    while (true) {
        int64_t x = LatticeCoordinate(), y = LatticeCoordinate(), z = LatticeCoordinate(), w = LatticeCoordinate();
        int64_t squared = x * x + y * y + z * z + w * w;
        if (squared <= SquaredRadius && squared * 10000 >= SquaredRadius) {
            double length = std::sqrt(static_cast<double>(squared));
            return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
                    static_cast<float>(w / length)};
        }
    }
}

} // namespace Core
