/*
 * Keeps a list of playing voices and sums them block by block into 16-bit stereo. Start, Set, Stop
 * and SetBusGains only record what is wanted; Mix carries it out, gliding from the current gains
 * to the targets across the block and dropping voices that have ended. The list stays in starting
 * order, which Start relies on to find the oldest voice. Nothing here takes a lock, so calls from
 * several threads need ordering by the caller.
 */
#include "client/audio/VoiceMixer.h"

#include "client/audio/Dsp.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

// Equal-power pan: the same loudness anywhere between the two sides.
void PanGains(float pan, float& left, float& right) {
    // Maps pan -1 to 1 onto a quarter circle: 0 gives 45 degrees and about 0.707 on both sides, -1
    // gives 1 on the left and 0 on the right.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * Dsp::Pi / 4.0f;
    left = std::cos(angle);
    right = std::sin(angle);
}

} // namespace

float VoiceMixer::Limit(float x) {
    constexpr float Knee = 0.75f;
    const float magnitude = std::abs(x);
    if (magnitude <= Knee)
        return x;
    // The curve meets the straight part at the knee with the same slope, so there is no audible
    // corner. An input of 1.0 comes out near 0.94.
    const float bent = Knee + (1.0f - Knee) * std::tanh((magnitude - Knee) / (1.0f - Knee));
    return x < 0 ? -bent : bent;
}

VoiceMixer::VoiceId VoiceMixer::Start(std::shared_ptr<const SoundBuffer> sound, Media::AudioGroup bus, float gain,
                                      float pan, bool loop) {
    if (!sound || sound->Frames() == 0)
        return 0;
    if (_voices.size() >= MaxVoices) {
        const auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.Loop; });
        // With every place held by a loop, the new sound is refused and no loop is cut off.
        if (oldest == _voices.end())
            return 0;
        _voices.erase(oldest);
    }
    Voice voice;
    // Ids count up from 1, which leaves 0 free to mean that nothing was started.
    voice.Id = _nextId++;
    voice.Sound = std::move(sound);
    voice.Bus = bus;
    // A sound starts at its own level at once: its first samples are its attack.
    voice.Gain = voice.TargetGain = gain;
    voice.Pan = voice.TargetPan = pan;
    voice.Loop = loop;
    _voices.push_back(std::move(voice));
    return _voices.back().Id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    for (Voice& voice : _voices)
        if (voice.Id == id)
            return &voice;
    return nullptr;
}

void VoiceMixer::Set(VoiceId id, float gain, float pan) {
    if (Voice* voice = Find(id)) {
        voice->TargetGain = gain;
        voice->TargetPan = pan;
    }
}

void VoiceMixer::Stop(VoiceId id, float fadeSeconds) {
    Voice* voice = Find(id);
    // A second Stop leaves a running fade alone; restarting it would jump the voice back to full
    // level.
    if (!voice || voice->FadeLeft > 0)
        return;
    // At least one frame, because a FadeLength of 0 means the voice is not stopping.
    voice->FadeLength = voice->FadeLeft = std::max<size_t>(1, static_cast<size_t>(fadeSeconds * AudioRate));
}

bool VoiceMixer::IsPlaying(VoiceId id) const {
    return std::any_of(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.Id == id; });
}

bool VoiceMixer::MixVoice(Voice& voice, size_t frames, float busFrom, float busTo) {
    const SoundBuffer& sound = *voice.Sound;
    const size_t length = sound.Frames();
    const bool stereo = sound.Channels == 2;
    float l0, r0, l1, r1;
    PanGains(stereo ? 0.0f : voice.Pan, l0, r0);
    PanGains(stereo ? 0.0f : voice.TargetPan, l1, r1);
    // Centre pan would give 0.707 a side and make stereo sounds quieter than they were made.
    if (stereo)
        l0 = r0 = l1 = r1 = 1.0f;
    const float step = 1.0f / static_cast<float>(std::max<size_t>(frames, 1));
    for (size_t i = 0; i < frames; ++i) {
        // Tested before each read, so a loop shorter than the block can wrap several times within
        // it.
        if (voice.Position >= length) {
            if (!voice.Loop)
                return false;
            voice.Position = 0;
        }
        const float k = static_cast<float>(i) * step;
        float gain = (voice.Gain + (voice.TargetGain - voice.Gain) * k) * (busFrom + (busTo - busFrom) * k);
        if (voice.FadeLength > 0) {
            if (voice.FadeLeft == 0)
                return false;
            gain *= static_cast<float>(voice.FadeLeft--) / static_cast<float>(voice.FadeLength);
        }
        const float left = l0 + (l1 - l0) * k, right = r0 + (r1 - r0) * k;
        if (stereo) {
            _sum[i * 2] += gain * left * sound.Samples[voice.Position * 2];
            _sum[i * 2 + 1] += gain * right * sound.Samples[voice.Position * 2 + 1];
        } else {
            const float s = gain * sound.Samples[voice.Position];
            _sum[i * 2] += s * left;
            _sum[i * 2 + 1] += s * right;
        }
        ++voice.Position;
    }
    voice.Gain = voice.TargetGain;
    voice.Pan = voice.TargetPan;
    // A fade that used its last step on the block's final frame ends now, not one block later.
    return !(voice.FadeLength > 0 && voice.FadeLeft == 0);
}

void VoiceMixer::Mix(size_t frames, std::vector<int16_t>& out) {
    _sum.assign(frames * 2, 0.0f);
    for (size_t v = 0; v < _voices.size();) {
        Voice& voice = _voices[v];
        const auto bus = static_cast<size_t>(voice.Bus);
        if (MixVoice(voice, frames, _bus[bus], _busTarget[bus]))
            ++v;
        else
            _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(v));
    }
    // Moved only after all voices are mixed, since each of them glides from the same old bus
    // gains.
    _bus = _busTarget;
    out.resize(frames * 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(Limit(_sum[i]) * 32767.0f));
}

} // namespace Client
