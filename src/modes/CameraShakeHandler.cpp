/*
 * Start finds the noise and records its gains; Shake then runs a routine that raises them and
 * finally writes the recorded ones back.
 */
#include "modes/CameraShakeHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Menu {

void CameraShakeHandler::Start() {
    if (vcam)
        noise = vcam->GetComponent<Media::CameraNoise>();
    if (!noise) {
        Core::Log::Error("CameraShakeHandler '{}' found no camera noise; the camera will not shake", Name());
        return;
    }
    _defaultNoiseAmplitude = noise->AmplitudeGain;
    _defaultNoiseFrequency = noise->FrequencyGain;
}

void CameraShakeHandler::Shake(float duration, float amplitude, float frequency) {
    // Stopping the old routine skips its restore, which would otherwise cut the new shake short.
    StopRoutine(_shakeR);
    _shakeR = StartRoutine(ShakeRoutine(duration, amplitude, frequency));
}

void CameraShakeHandler::Noise(float amplitudeGain, float frequencyGain) {
    // With no noise found, a shake still waits out its duration but changes nothing.
    if (!noise)
        return;
    noise->AmplitudeGain = amplitudeGain;
    noise->FrequencyGain = frequencyGain;
}

Core::Routine CameraShakeHandler::ShakeRoutine(float duration, float amplitude, float frequency) {
    Noise(amplitude, frequency);
    co_await Core::WaitForSeconds(duration);
    Noise(_defaultNoiseAmplitude, _defaultNoiseFrequency);
}

} // namespace Menu
