/*
 * Writes two looping stereo tunes, sample by sample. Lobby and Battle step through four chords of
 * eight beats and add notes to a Score, which sums them into one buffer and scales it at the end.
 * Each instrument function returns a closure holding its own phase, filter and noise state, so
 * every note needs a fresh one, called in order from t = 0. Noise seeds are fixed, so the result
 * repeats.
 */
#include "client/audio/MusicSynth.h"

#include "client/audio/Dsp.h"

#include <array>
#include <functional>

namespace Client {

namespace {

using namespace Dsp;

// A loop being written: notes land at their time and wrap round its end, so a note that rings
// past the last bar sounds at the start, as it would when the loop repeats.
class Score {
public:
    // Four beats to a bar: 96 bpm and 8 bars give 0.625 s a beat and a loop of 20 s.
    Score(float bpm, int bars) : _beat(60.0f / bpm) {
        _out.Channels = 2;
        _frames = static_cast<size_t>(std::lround(_beat * 4.0f * static_cast<float>(bars) * AudioRate));
        _out.Samples.assign(_frames * 2, 0.0f);
    }

    float Beat() const { return _beat; }

    // voice(t) gives the sample t seconds into the note; it lasts seconds, panned in [-1, 1].
    void Add(float startBeat, float seconds, float pan, const std::function<float(float)>& voice) {
        const auto start = static_cast<size_t>(startBeat * _beat * AudioRate);
        const auto length = static_cast<size_t>(seconds * AudioRate);
        // Equal-power panning: the squares of both gains add up to 1, so the middle gets about
        // 0.707 on each side and -1 is wholly left.
        const float left = std::cos((pan + 1.0f) * Pi / 4.0f), right = std::sin((pan + 1.0f) * Pi / 4.0f);
        for (size_t i = 0; i < length; ++i) {
            const float s = voice(static_cast<float>(i) / AudioRate);
            const size_t at = (start + i) % _frames;
            _out.Samples[at * 2] += s * left;
            _out.Samples[at * 2 + 1] += s * right;
        }
    }

    // Overlapping notes can add up past full scale until this point. The buffer is moved out, so
    // call it once, last.
    SoundBuffer Finish(float peak) {
        Normalise(_out, peak);
        return std::move(_out);
    }

private:
    float _beat;
    size_t _frames = 0;
    SoundBuffer _out;
};

// A soft, slightly detuned saw chord tone through a low-pass: the bed under everything.
std::function<float(float)> Pad(float hz, float seconds, float level) {
    // The second saw starts at 0.37 so the two are not in step, and runs 0.6% sharp, which makes
    // them beat slowly. The cut-off drifts between 600 and 1200 Hz over four seconds.
    return [=, a = Phase{}, b = Phase{0.37f}, f = Filter{}](float t) mutable {
        const float s = Saw(a.Advance(hz)) + Saw(b.Advance(hz * 1.006f));
        f.Run(s, 900.0f + 300.0f * Sine(t * 0.25f), 0.1f);
        // Rises over 0.4 s and falls over the last 0.5 s, so seconds must match the length given
        // to Score::Add.
        const float swell = std::min(t / 0.4f, 1.0f) * std::min((seconds - t) / 0.5f, 1.0f);
        return level * f.Low * std::max(swell, 0.0f);
    };
}

std::function<float(float)> Pluck(float hz, float level) {
    return [=, p = Phase{}](float t) mutable { return level * Triangle(p.Advance(hz)) * Envelope(t, 0.003f, 0.18f); };
}

std::function<float(float)> Bass(float hz, float level, float bite) {
    return [=, p = Phase{}, f = Filter{}](float t) mutable {
        // The cut-off starts at 300 + bite and sinks towards 300 Hz: a bite of 1400 goes from 1700
        // to about 815 Hz in 0.08 s.
        f.Run(Saw(p.Advance(hz)), 300.0f + bite * Envelope(t, 0.0f, 0.08f), 0.3f);
        return level * f.Low * Envelope(t, 0.004f, 0.25f);
    };
}

std::function<float(float)> Kick(float level) {
    return [=, p = Phase{}](float t) mutable {
        // The pitch drops from 140 to 42 Hz in 0.1 s and then holds.
        return level * Sine(p.Advance(Sweep(140.0f, 42.0f, t, 0.1f))) * Envelope(t, 0.001f, 0.09f);
    };
}

std::function<float(float)> Snare(float level, uint64_t seed) {
    return [=, n = Noise(seed), p = Phase{}, f = Filter{}](float t) mutable {
        f.Run(n.Signed(), 3500.0f, 0.2f);
        return level * (0.7f * f.Band * 2.0f + 0.3f * Sine(p.Advance(190.0f))) * Envelope(t, 0.001f, 0.07f);
    };
}

std::function<float(float)> Hat(float level, uint64_t seed) {
    return [=, n = Noise(seed), f = Filter{}](float t) mutable {
        f.Run(n.Signed(), 8000.0f, 0.1f);
        return level * f.High * Envelope(t, 0.0005f, 0.02f);
    };
}

using Chord = std::array<float, 3>;

// Calm: C, A minor, F, G, two bars each, pads with a wandering pluck and a soft pulse.
SoundBuffer Lobby() {
    Score score(96.0f, 8);
    const std::array<Chord, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    for (int c = 0; c < 4; ++c) {
        const auto& chord = chords[static_cast<size_t>(c)];
        const float bar = 8.0f * static_cast<float>(c);
        // The extra half second equals the pad's fall, so a chord starts fading just as the next
        // one rises.
        const float seconds = score.Beat() * 8.0f + 0.5f;
        for (size_t n = 0; n < 3; ++n)
            score.Add(bar, seconds, n == 0 ? -0.5f : n == 1 ? 0.5f : 0.0f, Pad(NoteHz(chord[n]), seconds, 0.09f));
        for (int step = 0; step < 16; ++step) {
            static constexpr std::array<size_t, 8> order{0, 1, 2, 1, 2, 0, 2, 1};
            // An octave above the chord, two on every fourth step: over C the first four notes are
            // 72, 76, 79 and 88.
            const float note = chord[order[static_cast<size_t>(step % 8)]] + (step % 4 == 3 ? 24.0f : 12.0f);
            score.Add(bar + 0.5f * static_cast<float>(step), 0.6f, step % 2 ? 0.35f : -0.35f,
                      Pluck(NoteHz(note), 0.16f));
        }
        for (int beat = 0; beat < 8; beat += 2) {
            score.Add(bar + static_cast<float>(beat), 0.4f, 0.0f, Bass(NoteHz(chord[0] - 24.0f), 0.22f, 500.0f));
            score.Add(bar + static_cast<float>(beat), 0.3f, 0.0f, Kick(0.25f));
        }
    }
    return score.Finish(0.8f);
}

// Driving: A minor, F, C, G; four-on-the-floor, a running bass, stabs on the off-beats.
SoundBuffer Battle() {
    Score score(136.0f, 8);
    const std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    for (int c = 0; c < 4; ++c) {
        const auto& chord = chords[static_cast<size_t>(c)];
        const float bar = 8.0f * static_cast<float>(c);
        const float seconds = score.Beat() * 8.0f + 0.3f;
        for (size_t n = 0; n < 3; ++n)
            score.Add(bar, seconds, n == 0 ? -0.6f : n == 1 ? 0.6f : 0.0f, Pad(NoteHz(chord[n]), seconds, 0.05f));
        for (int step = 0; step < 16; ++step) {
            const float at = bar + 0.5f * static_cast<float>(step);
            // Steps are half beats, so this lifts the bass an octave on the second and fourth beat
            // of a bar, where the snare also falls.
            const float octave = step % 4 == 2 ? 12.0f : 0.0f;
            score.Add(at, 0.3f, 0.0f, Bass(NoteHz(chord[0] - 24.0f + octave), 0.3f, 1400.0f));
            score.Add(at, 0.06f, step % 2 ? 0.3f : -0.3f,
                      Hat(step % 2 ? 0.12f : 0.07f, 100u + static_cast<uint64_t>(step)));
            if (step % 2 == 0)
                score.Add(at, 0.35f, 0.0f, Kick(0.45f));
            if (step % 4 == 2)
                score.Add(at, 0.25f, 0.1f, Snare(0.3f, 200u + static_cast<uint64_t>(step)));
            // Steps 3, 6, 11 and 14, which are beats 1.5 and 3 of each bar, counted from 0.
            if (step % 8 == 3 || step % 8 == 6)
                for (size_t n = 0; n < 3; ++n)
                    score.Add(at, 0.25f, 0.2f * static_cast<float>(n) - 0.2f, Pluck(NoteHz(chord[n] + 12.0f), 0.1f));
        }
    }
    return score.Finish(0.8f);
}

} // namespace

SoundBuffer MakeMusic(std::string_view name) {
    // Any name without "battle" in lower case, even an empty one, gets the calm tune.
    return name.find("battle") != std::string_view::npos ? Battle() : Lobby();
}

} // namespace Client
