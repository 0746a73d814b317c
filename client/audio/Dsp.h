#pragma once

#include "client/audio/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

// The small building blocks the sounds and the music are made of.
namespace Client::Dsp {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float TwoPi = 2.0f * Pi;

// FNV-1a: a name's own number, the same everywhere.
inline uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// xorshift64*: noise and variation that replay exactly.
class Noise {
public:
    explicit Noise(uint64_t seed) : _state(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    // Uniform in [0, 1).
    float Unit() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return static_cast<float>((_state * 2685821657736338717ull) >> 40) / 16777216.0f;
    }
    // Uniform in [-1, 1).
    float Signed() { return Unit() * 2.0f - 1.0f; }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    uint64_t _state;
};

// A phase that runs at a given frequency; the waves read it.
struct Phase {
    float Value = 0.0f; // [0, 1)
    float Advance(float hz) {
        Value += hz / static_cast<float>(AudioRate);
        Value -= std::floor(Value);
        return Value;
    }
};

inline float Sine(float phase) { return std::sin(TwoPi * phase); }
inline float Saw(float phase) { return 2.0f * phase - 1.0f; }
inline float Square(float phase) { return phase < 0.5f ? 1.0f : -1.0f; }
inline float Triangle(float phase) { return 4.0f * std::abs(phase - 0.5f) - 1.0f; }

// A state-variable filter (low, band and high pass at once) in its zero-delay form, which stays
// stable at any cut-off and resonance (the textbook form blows up at high cut-offs).
class Filter {
public:
    void Run(float input, float cutoffHz, float resonance) {
        if (cutoffHz != _cutoff) {
            _cutoff = cutoffHz;
            _g = std::tan(Pi * std::clamp(cutoffHz, 20.0f, 0.45f * AudioRate) / AudioRate);
        }
        const float k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
        const float a1 = 1.0f / (1.0f + _g * (_g + k));
        const float a2 = _g * a1;
        const float a3 = _g * a2;
        const float v3 = input - _ic2;
        const float v1 = a1 * _ic1 + a2 * v3;
        const float v2 = _ic2 + a2 * _ic1 + a3 * v3;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        Low = v2;
        Band = v1;
        High = input - k * v1 - v2;
    }
    float Low = 0.0f, Band = 0.0f, High = 0.0f;

private:
    float _ic1 = 0.0f, _ic2 = 0.0f;
    float _cutoff = -1.0f, _g = 0.0f;
};

// Rises linearly over attack seconds, then falls exponentially with the decay time constant.
inline float Envelope(float t, float attack, float decay) {
    if (t < attack)
        return attack > 0.0f ? t / attack : 1.0f;
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

// A sweep from one value to another over a length, exponential (pitches, cut-offs).
inline float Sweep(float from, float to, float t, float length) {
    const float k = std::clamp(t / std::max(length, 1e-4f), 0.0f, 1.0f);
    return from * std::pow(to / from, k);
}

// The frequency of a note: 69 is A4 (440 Hz).
inline float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Ends a sound without a click: the last few milliseconds fade to zero.
inline void FadeTail(SoundBuffer& buffer, float seconds = 0.004f) {
    const size_t frames = buffer.Frames();
    const size_t fade = std::min(frames, static_cast<size_t>(seconds * AudioRate));
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(std::max<size_t>(fade, 1));
        for (int c = 0; c < buffer.Channels; ++c)
            buffer.Samples[(frames - 1 - i) * static_cast<size_t>(buffer.Channels) + static_cast<size_t>(c)] *= k;
    }
}

// Scales a sound so its loudest sample reaches peak.
inline void Normalise(SoundBuffer& buffer, float peak) {
    float highest = 0.0f;
    for (const float s : buffer.Samples)
        highest = std::max(highest, std::abs(s));
    if (highest <= 0.0f)
        return;
    for (float& s : buffer.Samples)
        s *= peak / highest;
}

} // namespace Client::Dsp
