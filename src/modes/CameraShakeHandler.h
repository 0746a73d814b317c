#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/media/CameraNoise.h"
#include "platform/media/VirtualCamera.h"

namespace Menu {

// Shakes the follow camera for a while by raising its noise gains. Shakes do not stack: a new
// one replaces the running one, and the gains found at start are always the ones restored.
class CameraShakeHandler : public Core::Component {
public:
    Core::Ref<Media::VirtualCamera> vcam;
    // Found on the camera when the handler starts.
    Core::Ref<Media::CameraNoise> noise;

    // Sets the gains, waits duration scaled seconds, then restores the defaults.
    void Shake(float duration, float amplitude, float frequency);
    // Sets both gains directly.
    void Noise(float amplitudeGain, float frequencyGain);

    float DefaultNoiseAmplitude() const { return _defaultNoiseAmplitude; }
    float DefaultNoiseFrequency() const { return _defaultNoiseFrequency; }
    bool IsShaking() const { return _shakeR.IsRunning(); }

    void Start() override;
    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("vcam", &CameraShakeHandler::vcam)); }

private:
    Core::Routine ShakeRoutine(float duration, float amplitude, float frequency);

    Core::RoutineHandle _shakeR;
    float _defaultNoiseAmplitude = 0.0f;
    float _defaultNoiseFrequency = 0.0f;
};

} // namespace Menu
