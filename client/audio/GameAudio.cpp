/*
 * Turns the time each frame lasted into a block of mixed sound for the device and the capture.
 * _clock holds the seconds asked for so far and _mixed the sample frames already made; their
 * difference sizes the next block. The presenter runs before the mixer, so a sound started in this
 * frame is heard in this frame's block.
 */
#include "client/audio/GameAudio.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

// Full level reaches from the camera to about this far: near what a follow camera looks at.
constexpr float NearestReference = 5.0f;
constexpr float FarthestReference = 40.0f;

} // namespace

GameAudio::GameAudio(Core::World& world, Media::AudioMixer* levels, const std::vector<std::string>& sounds)
    : _feed(world), _levels(levels) {
    _bank.Prepare(sounds);
}

void GameAudio::OpenDevice() {
    std::string error;
    if (_device.Open(error))
        Core::Log::Info("Sound plays through the '{}' audio driver", _device.Driver());
    else
        Core::Log::Warning("No audio device ({}); the game plays silently", error);
}

bool GameAudio::Capture(const std::string& path, std::string& error) { return _capture.Open(path, error); }

AudioListener GameAudio::ListenerOf(const Media::Camera* camera) {
    AudioListener listener;
    if (!camera)
        return listener;
    const Core::Transform& transform = camera->GetTransform();
    listener.Present = true;
    listener.Position = transform.Position();
    listener.Right = transform.Right();
    // Out to where the view meets the ground: the player a follow camera looks at.
    const Core::Vector3 forward = transform.Forward();
    // Distance along the view to height 0: at height 12 with forward.y = -0.6 it is 20. A level or
    // rising view never gets there, so it takes the farthest value.
    const float reach = forward.y < -0.05f ? listener.Position.y / -forward.y : FarthestReference;
    listener.Reference = std::clamp(reach, NearestReference, FarthestReference);
    return listener;
}

void GameAudio::Frame(double seconds, const AudioListener& listener) {
    _clock += std::max(seconds, 0.0);
    // The total is rounded, not each frame: at 48 kHz, frames of 1/144 s give blocks of 333, 334
    // and 333.
    const auto target = static_cast<uint64_t>(std::llround(_clock * AudioRate));
    const size_t frames = target > _mixed ? static_cast<size_t>(target - _mixed) : 0;
    _presenter.SetClock(static_cast<double>(_mixed) / AudioRate);
    _presenter.Update(_feed, _levels, listener);
    if (frames == 0)
        return;
    _mixer.Mix(frames, _block);
    _mixed = target;
    _device.Queue(_block);
    _capture.Write(_block);
}

} // namespace Client
