#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace Media {

// Shake of a virtual camera rig: a smooth, deterministic wobble (so a seeded battle replays
// the same picture) whose size is AmplitudeGain world units and whose pace is FrequencyGain
// cycles per second. Sits on the rig's object.
class CameraNoise : public Core::Component {
public:
    float AmplitudeGain = 0.0f;
    float FrequencyGain = 0.0f;

    // Moves the wobble on by this many seconds at the current frequency.
    void Advance(float seconds);
    // The offset now, in the camera's own axes (x right, y up); each axis within the amplitude.
    Core::Vector3 Offset() const;

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("AmplitudeGain", &CameraNoise::AmplitudeGain),
                            Core::Field("FrequencyGain", &CameraNoise::FrequencyGain));
    }

private:
    // Cycles travelled; accumulated so a change of frequency never makes the camera jump.
    double _phase = 0.0;
};

} // namespace Media
