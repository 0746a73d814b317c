#include "platform/media/CameraNoise.h"

#include <cmath>

namespace Media {

void CameraNoise::Advance(float seconds) { _phase += static_cast<double>(FrequencyGain) * seconds; }

Core::Vector3 CameraNoise::Offset() const {
    // Two sines per axis at unrelated rates read as noise rather than as a circle; the weights
    // add up to 1 so the amplitude is a bound.
    constexpr double tau = 2.0 * 3.14159265358979323846;
    auto wobble = [&](double rateA, double rateB, double shift) {
        return 0.6 * std::sin(tau * _phase * rateA + shift) + 0.4 * std::sin(tau * _phase * rateB + 2.0 * shift);
    };
    auto x = static_cast<float>(wobble(1.0, 2.31, 0.4));
    auto y = static_cast<float>(wobble(1.13, 1.77, 1.9));
    return Core::Vector3{x, y, 0.0f} * AmplitudeGain;
}

} // namespace Media
