#pragma once

#include "client/audio/SoundBuffer.h"
#include "platform/media/AudioMixer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Client {

// Mixes the playing sounds into 16-bit stereo at AudioRate: each voice a sound with its gain and
// pan, through one of the three buses (sound effects, UI, music) whose gains the game's mixer
// sets. Gains and pans glide over a block rather than jump, so a moving source never clicks;
// the sum passes a soft limiter, so a crowd never clips harshly. Nothing here knows a device.
class VoiceMixer {
public:
    using VoiceId = uint64_t;
    // Past this, a new voice takes the place of the oldest one that is not a loop.
    static constexpr size_t MaxVoices = 48;

    // A mono sound is panned; a stereo one keeps its own image. Returns 0 for no sound.
    VoiceId Start(std::shared_ptr<const SoundBuffer> sound, Media::AudioGroup bus, float gain, float pan, bool loop);
    // Glides to the new gain and pan over the next block.
    void Set(VoiceId id, float gain, float pan);
    // Fades the voice out over the given time, then drops it.
    void Stop(VoiceId id, float fadeSeconds = 0.01f);
    bool IsPlaying(VoiceId id) const;
    size_t VoiceCount() const { return _voices.size(); }

    // Linear gains by Media::AudioGroup.
    void SetBusGains(const std::array<float, 3>& gains) { _busTarget = gains; }

    // Replaces out with the next frames of the mix (frames x 2 samples, left first).
    void Mix(size_t frames, std::vector<int16_t>& out);

    // Linear up to 0.75, then bends smoothly toward 1.
    static float Limit(float x);

private:
    struct Voice {
        VoiceId Id = 0;
        std::shared_ptr<const SoundBuffer> Sound;
        Media::AudioGroup Bus = Media::AudioGroup::Sfx;
        size_t Position = 0;
        float Gain = 0.0f, TargetGain = 0.0f;
        float Pan = 0.0f, TargetPan = 0.0f;
        bool Loop = false;
        // Frames left of a fade-out, and its length; 0 while not stopping.
        size_t FadeLeft = 0, FadeLength = 0;
    };
    Voice* Find(VoiceId id);
    // False once the voice has ended.
    bool MixVoice(Voice& voice, size_t frames, float busFrom, float busTo);

    std::vector<Voice> _voices;
    std::vector<float> _sum;
    std::array<float, 3> _bus{1.0f, 1.0f, 1.0f};
    std::array<float, 3> _busTarget{1.0f, 1.0f, 1.0f};
    VoiceId _nextId = 1;
};

} // namespace Client
