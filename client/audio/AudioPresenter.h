#pragma once

#include "client/audio/SoundBank.h"
#include "client/audio/VoiceMixer.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/AudioSource.h"

#include <string>
#include <vector>

namespace Client {

// Where the sounds are heard from: the camera.
struct AudioListener {
    bool Present = false;
    Core::Vector3 Position;
    Core::Vector3 Right{1.0f, 0.0f, 0.0f};
    // Sounds this near (what the camera looks at) are at full level; farther ones fall off.
    float Reference = 20.0f;
};

// Plays what the game's audio sources start: every start the world's feed reports becomes a
// voice of the mixer, from the sound bank, on its source's bus. Sound effects are placed by
// where their source is (panned by its side of the camera, quieter with distance) and follow a
// source that moves; UI and music sounds are heard straight. A source's loop plays until the
// source stops or changes clip; a clip it plays (not a one-shot) follows the source's volume
// (its cross-fade) and gives way when the source plays another.
class AudioPresenter {
public:
    AudioPresenter(SoundBank& bank, VoiceMixer& mixer) : _bank(bank), _mixer(mixer) {}

    // Takes the feed's new starts and brings the playing voices up to date; the game's mixer
    // gives the buses their gains (none: full level).
    void Update(Media::AudioOutput& feed, const Media::AudioMixer* levels, const AudioListener& listener);

    // Level and pan of a sound effect at a point.
    static void Place(const AudioListener& listener, const Core::Vector3& position, float& gain, float& pan);

    // Every start taken so far, for captures and tests: (seconds of mix, name).
    struct Cue {
        double Seconds = 0.0;
        std::string Name;
        float Gain = 0.0f;
    };
    void SetClock(double seconds) { _seconds = seconds; }
    const std::vector<Cue>& Cues() const { return _cues; }
    void KeepCues(bool keep) { _keepCues = keep; }

private:
    struct Tracked {
        Core::Ref<Media::AudioSource> Source;
        VoiceMixer::VoiceId Voice = 0;
        std::string Clip;
        Media::AudioGroup Group = Media::AudioGroup::Sfx;
        float Volume = 1.0f;
        Core::Vector3 Position;
        bool Loop = false;
        bool OneShot = false;
    };
    void Begin(const Media::AudioStart& start, const AudioListener& listener);
    // False once the voice is over.
    bool Follow(Tracked& tracked, const AudioListener& listener);
    void Level(const Tracked& tracked, const AudioListener& listener, float& gain, float& pan) const;

    SoundBank& _bank;
    VoiceMixer& _mixer;
    std::vector<Tracked> _tracked;
    std::vector<Cue> _cues;
    bool _keepCues = false;
    double _seconds = 0.0;
};

} // namespace Client
