#pragma once

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Media {

// One start of a sound, as the source's log records it for the client.
struct AudioPlay {
    AudioClip Clip;
    float Volume = 1.0f; // the source's volume times the one-shot's scale
    bool OneShot = false;
    double StartTime = 0.0; // unscaled seconds
    uint64_t Sequence = 0;  // grows with every start over the source's life
};

// The most recent starts of a source, oldest first. Once full, each start is written over the
// oldest in place: a source that keeps playing the same few clips asks for no more memory (a
// crowd's hurt cries are most of a battle's starts).
class PlayLog {
public:
    explicit PlayLog(size_t capacity) : _capacity(capacity > 0 ? capacity : 1) {}

    size_t size() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }
    const AudioPlay& operator[](size_t i) const { return _slots[(_first + i) % _slots.size()]; }
    const AudioPlay& back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        const_iterator(const PlayLog& log, size_t at) : _log(&log), _at(at) {}
        const AudioPlay& operator*() const { return (*_log)[_at]; }
        const AudioPlay* operator->() const { return &(*_log)[_at]; }
        const_iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const PlayLog* _log;
        size_t _at;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

    // The slot of a new start, to be filled in: the oldest one once the log is full.
    AudioPlay& Add();

private:
    size_t _capacity;
    size_t _first = 0;
    std::vector<AudioPlay> _slots;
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

    const PlayLog& Plays() const { return _plays; }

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
    PlayLog _plays{PlayLogCapacity};
};

} // namespace Media
