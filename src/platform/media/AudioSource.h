#pragma once

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"

#include <cstdint>
#include <deque>

namespace Media {

// One start of a sound, as the source's log records it for the client.
struct AudioPlay {
    AudioClip Clip;
    float Volume = 1.0f; // the source's volume times the one-shot's scale
    bool OneShot = false;
    double StartTime = 0.0; // unscaled seconds
    uint64_t Sequence = 0;  // grows with every start over the source's life
};

// A source of sound on an object. Time here is unscaled: sounds keep playing through a pause,
// as they do on a device. Play runs the source's clip for the clip's length (forever when it
// loops); PlayOneShot layers a clip over it without touching the source's clip or IsPlaying.
// Switching the component off stops it.
class AudioSource : public Core::Component {
public:
    // The log keeps this many of the most recent starts.
    static constexpr size_t PlayLogCapacity = 32;

    AudioClip _clip;
    float _volume = 1.0f; // [0, 1]
    bool _loop = false;
    bool _playOnAwake = false; // plays whenever the component comes on
    AudioGroup _output = AudioGroup::Sfx;

    const AudioClip& Clip() const { return _clip; }
    // A new clip stops what the source was playing.
    void SetClip(const AudioClip& clip);
    float Volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    AudioGroup Output() const { return _output; }

    // Plays the clip from its start; with an absent clip nothing plays.
    void Play();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;
    // Unscaled seconds into the playing clip; 0 when stopped.
    float PlaybackTime() const;

    const std::deque<AudioPlay>& Plays() const { return _plays; }

    void OnEnable() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_clip", &AudioSource::_clip), Core::Field("_volume", &AudioSource::_volume),
                            Core::Field("_loop", &AudioSource::_loop),
                            Core::Field("_playOnAwake", &AudioSource::_playOnAwake),
                            Core::Field("_output", &AudioSource::_output));
    }

private:
    double Now() const;
    void Log(const AudioClip& clip, float volume, bool oneShot);

    bool _playing = false;
    double _startTime = 0.0;
    uint64_t _nextSequence = 1;
    std::deque<AudioPlay> _plays;
};

} // namespace Media
