#pragma once

#include "client/audio/AudioDevice.h"
#include "client/audio/AudioPresenter.h"
#include "client/audio/SoundBank.h"
#include "client/audio/VoiceMixer.h"
#include "client/audio/WavWriter.h"
#include "platform/media/AudioOutput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core {
class World;
}
namespace Media {
class AudioMixer;
class Camera;
} // namespace Media

namespace Client {

// The window's sound: the world's feed of sound starts, the bank the sounds come from, the
// mixer, and where the mix goes (the sound card, and a WAV file when capturing). Each frame
// mixes exactly as many samples as the frame lasted (counted from the run's start, so nothing
// drifts), which makes a capture of a run stepped by whole frames the same every time.
class GameAudio {
public:
    // Registers the feed with the world and makes the given sounds now.
    GameAudio(Core::World& world, Media::AudioMixer* levels, const std::vector<std::string>& sounds);
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // Plays on the sound card; without one the game stays silent and the reason is logged once.
    void OpenDevice();
    // False (and error says why) when the file cannot be written.
    bool Capture(const std::string& path, std::string& error);

    // Mixes seconds of sound (the frame just stepped) heard from the listener.
    void Frame(double seconds, const AudioListener& listener);

    // The camera as a listener: at the camera, its right hand, full level out to what it looks at.
    static AudioListener ListenerOf(const Media::Camera* camera);

    const AudioPresenter& Presenter() const { return _presenter; }
    // Keeps a list of every sound started (AudioPresenter::Cues), for tests and tools.
    void KeepCues(bool keep) { _presenter.KeepCues(keep); }
    uint64_t FramesMixed() const { return _mixed; }

private:
    Media::AudioOutput _feed;
    Media::AudioMixer* _levels;
    SoundBank _bank;
    VoiceMixer _mixer;
    AudioPresenter _presenter{_bank, _mixer};
    AudioDevice _device;
    WavWriter _capture;
    std::vector<int16_t> _block;
    double _clock = 0.0;
    uint64_t _mixed = 0;
};

} // namespace Client
