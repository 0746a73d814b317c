/*
 * Turns a sound name into samples by looking for words inside it. Make first settles the kind:
 * music, screen signals, level-up and pickup go straight to MakeMusic or a fixed pattern. What
 * remains becomes a Recipe, which is filled by theme, bent by kind, scaled by size, varied by a
 * hash of the name and then rendered. That order matters, since later steps multiply or overwrite
 * what earlier ones left. No state passes from one call to the next; the noise is seeded from the
 * name.
 */
#include "client/audio/SoundSynth.h"

#include "client/audio/Dsp.h"
#include "client/audio/MusicSynth.h"

#include <array>
#include <initializer_list>

namespace Client {

namespace {

using namespace Dsp;

bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

bool HasAny(std::string_view name, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words)
        if (Has(name, word))
            return true;
    return false;
}

// One voice: oscillators and noise through a swept filter under an envelope.
struct Recipe {
    float Seconds = 0.3f;
    // The two ends of a sweep that Render runs over the whole of Seconds; equal values hold the
    // pitch steady.
    float PitchFrom = 220.0f, PitchTo = 220.0f;
    // Relative weights of the sources that Render sums ahead of the filter.
    float SineMix = 0.0f, SawMix = 0.0f, SquareMix = 0.0f, NoiseMix = 0.0f;
    float CutoffFrom = 4000.0f, CutoffTo = 4000.0f;
    float Resonance = 0.2f;
    bool BandPass = false;
    float Attack = 0.003f, Decay = 0.08f;
    // A fast wobble of the pitch (a buzz, a warble).
    float VibratoHz = 0.0f, VibratoDepth = 0.0f;
    // Random pops (fire, skittering legs).
    float Crackle = 0.0f;
    // A low thump at the start (a heavy body).
    float Thump = 0.0f;
    // Bell partials over the tone (ice).
    float Bell = 0.0f;
};

// The timbre of each branch: what its voice is made of.
Recipe ThemeVoice(SoundTheme theme) {
    Recipe r;
    switch (theme) {
    case SoundTheme::Fire:
        r.SawMix = 0.45f, r.NoiseMix = 0.55f, r.Crackle = 0.35f, r.PitchFrom = 200.0f;
        r.CutoffFrom = 3200.0f, r.CutoffTo = 700.0f, r.Resonance = 0.35f;
        break;
    case SoundTheme::Shell:
        r.SineMix = 0.8f, r.NoiseMix = 0.2f, r.Thump = 0.7f, r.PitchFrom = 120.0f;
        r.CutoffFrom = 1100.0f, r.CutoffTo = 300.0f;
        break;
    case SoundTheme::Spark:
        r.SquareMix = 0.7f, r.NoiseMix = 0.25f, r.PitchFrom = 620.0f, r.VibratoHz = 47.0f, r.VibratoDepth = 0.3f;
        r.CutoffFrom = 7000.0f, r.CutoffTo = 1800.0f, r.Resonance = 0.5f;
        break;
    case SoundTheme::Ice:
        r.SineMix = 0.7f, r.NoiseMix = 0.1f, r.Bell = 0.8f, r.PitchFrom = 1250.0f;
        r.CutoffFrom = 9000.0f, r.CutoffTo = 5000.0f;
        break;
    case SoundTheme::Stone:
        r.SineMix = 0.35f, r.NoiseMix = 0.65f, r.Thump = 1.0f, r.PitchFrom = 70.0f;
        r.CutoffFrom = 700.0f, r.CutoffTo = 160.0f, r.Resonance = 0.3f;
        break;
    case SoundTheme::Spore:
        r.SineMix = 0.45f, r.NoiseMix = 0.55f, r.PitchFrom = 180.0f, r.VibratoHz = 7.0f, r.VibratoDepth = 0.15f;
        r.CutoffFrom = 1400.0f, r.CutoffTo = 380.0f;
        break;
    case SoundTheme::Spider:
        r.NoiseMix = 0.75f, r.SquareMix = 0.25f, r.Crackle = 0.6f, r.PitchFrom = 900.0f;
        r.CutoffFrom = 5200.0f, r.CutoffTo = 2600.0f, r.Resonance = 0.7f, r.BandPass = true;
        break;
    case SoundTheme::Ghost:
        r.SineMix = 0.6f, r.NoiseMix = 0.4f, r.PitchFrom = 340.0f, r.VibratoHz = 5.0f, r.VibratoDepth = 0.06f;
        r.CutoffFrom = 2200.0f, r.CutoffTo = 800.0f, r.Attack = 0.03f;
        break;
    case SoundTheme::Neutral:
        r.SineMix = 0.6f, r.SquareMix = 0.2f, r.NoiseMix = 0.2f, r.PitchFrom = 440.0f;
        break;
    }
    // The cases above set only PitchFrom. Without this copy PitchTo would stay at its default of
    // 220 and every theme would slide toward it.
    r.PitchTo = r.PitchFrom;
    return r;
}

// The event's shape over the branch's timbre: a short strike, a yelp, a long fall, a whoosh.
void ShapeFor(SoundKind kind, Recipe& r) {
    switch (kind) {
    case SoundKind::Attack:
        // The cap matters only for Ghost, whose 0.03 s attack drops to 0.004 s; the other themes
        // keep their 0.003 s.
        r.Seconds = 0.2f, r.Attack = std::min(r.Attack, 0.004f), r.Decay = 0.06f;
        r.PitchTo = r.PitchFrom * 0.6f;
        break;
    case SoundKind::Hurt:
        // A yelp: up, then down, a little rough.
        r.Seconds = 0.34f, r.Attack = 0.006f, r.Decay = 0.11f;
        // PitchFrom is raised before PitchTo is taken from it, so the fall is measured from the
        // raised pitch: Stone's 70 Hz starts at 91 Hz and ends near 50 Hz.
        r.PitchFrom *= 1.3f, r.PitchTo = r.PitchFrom * 0.55f;
        // Spark keeps its faster 47 Hz wobble while the slower themes are lifted to 28 Hz. The
        // depth is added rather than multiplied, so themes with no wobble of their own get one
        // too.
        r.SquareMix += 0.25f, r.VibratoHz = std::max(r.VibratoHz, 28.0f), r.VibratoDepth += 0.08f;
        r.Thump *= 0.3f;
        break;
    case SoundKind::Death:
        r.Seconds = 1.0f, r.Attack = 0.01f, r.Decay = 0.32f;
        r.PitchTo = r.PitchFrom * 0.3f, r.CutoffTo *= 0.5f;
        r.VibratoHz = std::max(r.VibratoHz, 6.0f), r.VibratoDepth += 0.05f;
        break;
    case SoundKind::Ability:
        // A rising whoosh under a rising tone.
        r.Seconds = 0.65f, r.Attack = 0.12f, r.Decay = 0.22f;
        r.PitchTo = r.PitchFrom * 2.0f;
        // This replaces the theme's filter sweep instead of scaling it, so in an ability the
        // branch is heard through its source mix, pitch and extras such as bell or crackle.
        r.CutoffFrom = 400.0f, r.CutoffTo = 7000.0f, r.BandPass = true, r.Resonance = 0.6f;
        r.NoiseMix += 0.4f;
        break;
    default:
        break;
    }
}

// Larger monsters sound lower and longer.
void ScaleBySize(int size, Recipe& r) {
    static constexpr std::array<float, 3> Pitch{1.45f, 1.0f, 0.68f};
    static constexpr std::array<float, 3> Length{0.8f, 1.0f, 1.35f};
    // The clamp keeps the index inside both three-entry tables for whatever size is passed.
    const auto s = static_cast<size_t>(std::clamp(size, 0, 2));
    r.PitchFrom *= Pitch[s], r.PitchTo *= Pitch[s];
    // Must come after ShapeFor, which sets Seconds and Decay outright and would undo the scaling.
    // At size 2 a death of 1.0 s becomes 1.35 s.
    r.Seconds *= Length[s], r.Decay *= Length[s];
    // The factor is 0.6, 0.9 or 1.2 for sizes 0 to 2, so even the middle size sits a little under
    // the theme's own thump.
    r.Thump *= 0.6f + 0.3f * static_cast<float>(s);
}

// Runs the mixed sources through the filter and then the envelope, frame by frame. The thump joins
// after both, so a low or closing cutoff does not dull it. All noise comes from one seeded
// sequence, so an added or reordered draw changes the noise that follows it.
SoundBuffer Render(const Recipe& r, uint64_t seed) {
    Noise noise(seed);
    SoundBuffer out;
    const auto frames = static_cast<size_t>(r.Seconds * AudioRate);
    out.Samples.resize(frames);
    Phase tone, bell1, bell2, thump, vibrato;
    Filter filter;
    float crackle = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / AudioRate;
        const float wobble = 1.0f + r.VibratoDepth * Sine(vibrato.Advance(r.VibratoHz));
        const float hz = Sweep(r.PitchFrom, r.PitchTo, t, r.Seconds) * wobble;
        // One phase feeds sine, saw and square, which keeps the three locked together while the
        // pitch sweeps and wobbles.
        const float p = tone.Advance(hz);
        float s =
            r.SineMix * Sine(p) + r.SawMix * Saw(p) + r.SquareMix * 0.6f * Square(p) + r.NoiseMix * noise.Signed();
        // The ratios 2.76 and 5.4 are not whole multiples of the tone, so the partials ring like a
        // struck bell instead of melting into a single pitch.
        if (r.Bell > 0.0f)
            s += r.Bell * (0.5f * Sine(bell1.Advance(hz * 2.76f)) + 0.3f * Sine(bell2.Advance(hz * 5.4f)));
        // The check is made for each frame, so if Unit is spread evenly over 0 to 1, a chance of
        // 0.004 at 48000 frames a second gives about 190 pops a second. A new pop replaces what is
        // left of the last one.
        if (r.Crackle > 0.0f && noise.Unit() < 0.004f)
            crackle = r.Crackle * noise.Signed() * 3.0f;
        s += crackle;
        // A pop falls below a tenth of its height after 12 frames, a quarter of a millisecond, so
        // it is heard as a click and not as a tone.
        crackle *= 0.82f;
        filter.Run(s, Sweep(r.CutoffFrom, r.CutoffTo, t, r.Seconds), r.Resonance);
        float v = (r.BandPass ? filter.Band * 1.6f : filter.Low) * Envelope(t, r.Attack, r.Decay);
        // The thump has its own pitch, falling from 150 to 45 Hz in 0.12 s whatever the theme or
        // size; the recipe changes only its level.
        if (r.Thump > 0.0f)
            v += r.Thump * Sine(thump.Advance(Sweep(150.0f, 45.0f, t, 0.12f))) * Envelope(t, 0.002f, 0.06f);
        out.Samples[i] = v;
    }
    Normalise(out, 0.9f);
    FadeTail(out);
    return out;
}

// Notes one after another, each a soft square-and-sine tone: the screen's signals.
SoundBuffer Melody(std::initializer_list<float> notes, float noteSeconds, float tailSeconds, float brightness) {
    SoundBuffer out;
    const size_t count = notes.size();
    // Notes start noteSeconds apart, and the last one also gets the tail. Two notes of 0.09 s with
    // a 0.4 s tail make 0.58 s: the second starts at 0.09 s and rings for 0.49 s, up to the end.
    const float seconds = noteSeconds * static_cast<float>(count) + tailSeconds;
    out.Samples.assign(static_cast<size_t>(seconds * AudioRate), 0.0f);
    size_t n = 0;
    for (const float note : notes) {
        const float hz = NoteHz(note);
        const bool last = ++n == count;
        // Ringing for 1.6 times the spacing makes each note overlap the next, which is why samples
        // are added to the buffer below and not assigned.
        const float length = last ? noteSeconds + tailSeconds : noteSeconds * 1.6f;
        // n was already raised above, so it is 1 during the first note and has to be taken back by
        // one here.
        const auto start = static_cast<size_t>(noteSeconds * static_cast<float>(n - 1) * AudioRate);
        Phase a, b;
        // The last note is meant to end just where the buffer does; the buffer bound stops float
        // rounding from carrying it a frame past.
        for (size_t i = 0; start + i < out.Samples.size() && i < static_cast<size_t>(length * AudioRate); ++i) {
            const float t = static_cast<float>(i) / AudioRate;
            const float tone = Sine(a.Advance(hz)) + brightness * 0.35f * Square(b.Advance(hz * 2.0f));
            out.Samples[start + i] += 0.5f * tone * Envelope(t, 0.005f, length * 0.4f);
        }
    }
    Normalise(out, 0.85f);
    FadeTail(out);
    return out;
}

SoundBuffer Click() {
    SoundBuffer out;
    out.Samples.resize(static_cast<size_t>(0.05f * AudioRate));
    Phase p;
    // The seed is a constant, so every name that ends up as a click gets identical samples.
    Noise noise(7);
    for (size_t i = 0; i < out.Samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioRate;
        // The noise decays six times faster than the tone, 0.002 s against 0.012 s, leaving a tick
        // at the front and a short ping behind it.
        out.Samples[i] = 0.7f * Sine(p.Advance(1500.0f)) * Envelope(t, 0.001f, 0.012f) +
                         0.3f * noise.Signed() * Envelope(t, 0.0f, 0.002f);
    }
    Normalise(out, 0.6f);
    FadeTail(out);
    return out;
}

// A rising sparkle: an arpeggio with a shimmer over it.
SoundBuffer LevelUp() {
    SoundBuffer out = Melody({72, 76, 79, 84, 88}, 0.07f, 0.45f, 0.6f);
    Phase shimmer;
    for (size_t i = 0; i < out.Samples.size(); ++i) {
        const float t = static_cast<float>(i) / AudioRate;
        out.Samples[i] += 0.15f * Sine(shimmer.Advance(Sweep(2000.0f, 4200.0f, t, 0.6f))) * Envelope(t, 0.2f, 0.25f);
    }
    // Melody already did both of these steps on its own result, but the shimmer was added
    // afterwards, so the level and the tail have to be settled again.
    Normalise(out, 0.85f);
    FadeTail(out);
    return out;
}

// A blip of its own for a name nobody gave a sound.
SoundBuffer Unknown(uint64_t seed) {
    Noise n(seed);
    Recipe r = ThemeVoice(SoundTheme::Neutral);
    r.PitchFrom = n.Range(300.0f, 900.0f);
    // The end pitch lies between half and one and a half times the start, so a blip may fall or
    // rise depending on the seed.
    r.PitchTo = r.PitchFrom * n.Range(0.5f, 1.5f);
    r.Seconds = 0.2f;
    return Render(r, seed);
}

} // namespace

// The order of the tests decides names that fit several kinds: "sfx/abilities/ice_shatter" is an
// Ability although "shatter" is also a death word. Move the folder tests below the words and such
// names change kind.
SoundKind SoundSynth::KindOf(std::string_view name) {
    if (name.starts_with("music/"))
        return SoundKind::Music;
    if (name.starts_with("ui/")) {
        if (Has(name, "countdown"))
            return SoundKind::Countdown;
        if (Has(name, "/go"))
            return SoundKind::Go;
        if (Has(name, "stage_cleared"))
            return SoundKind::StageCleared;
        if (Has(name, "victory"))
            return SoundKind::Victory;
        if (Has(name, "defeat"))
            return SoundKind::Defeat;
        return SoundKind::Click;
    }
    if (Has(name, "level_up"))
        return SoundKind::LevelUp;
    if (Has(name, "pickup"))
        return SoundKind::Pickup;
    if (Has(name, "/abilities/"))
        return SoundKind::Ability;
    if (Has(name, "/hurt"))
        return SoundKind::Hurt;
    // The words of a monster's last sound; everything else it says is a strike.
    if (HasAny(name, {"fizzle", "howl",    "roar",      "thud",    "crack",     "pop",    "circuit", "discharge",
                      "tinkle", "shatter", "avalanche", "crumble", "landslide", "squish", "deflate", "collapse",
                      "hiss",   "screech", "skitter",   "sigh",    "wail",      "banish"}))
        return SoundKind::Death;
    return SoundKind::Attack;
}

SoundTheme SoundSynth::ThemeOf(std::string_view name) {
    struct Words {
        SoundTheme Theme;
        std::initializer_list<std::string_view> List;
    };
    // A branch's folder, or the words its abilities are named with.
    static const Words table[] = {
        {SoundTheme::Fire, {"/fire/", "flame", "inferno"}},  {SoundTheme::Shell, {"/shell/", "shell", "fortress"}},
        {SoundTheme::Spark, {"/spark/", "static", "storm"}}, {SoundTheme::Ice, {"/ice/", "frost", "glacial"}},
        {SoundTheme::Stone, {"/stone/", "ground", "quake"}}, {SoundTheme::Spore, {"/spore/", "spore", "rot_"}},
        {SoundTheme::Spider, {"/spider/", "silk", "web"}},   {SoundTheme::Ghost, {"/ghost/", "ethereal", "fade"}},
    };
    // The first matching row wins, so table order settles names with words of two themes:
    // "frost_storm" is Spark, because that row stands before Ice.
    for (const Words& words : table)
        if (HasAny(name, words.List))
            return words.Theme;
    return SoundTheme::Neutral;
}

int SoundSynth::SizeOf(std::string_view name) {
    // "/hurt_" is six characters long, so hurt + 6 is the stage digit: "hurt_2" gives 2 and
    // "hurt_7" is clamped to 2. A name that ends at the underscore has no digit to read and falls
    // through to the word lists.
    if (const size_t hurt = name.find("/hurt_"); hurt != std::string_view::npos && hurt + 6 < name.size())
        return std::clamp(name[hurt + 6] - '0', 0, 2);
    // Tried before the large words, so a name with words from both lists counts as small.
    if (HasAny(name, {"_small", "nip", "nibble", "chip"}))
        return 0;
    if (HasAny(name, {"_heavy", "thunderclap", "landslide", "avalanche", "roar", "quake"}))
        return 2;
    return 1;
}

SoundBuffer SoundSynth::Make(std::string_view name) const {
    const uint64_t seed = HashName(name);
    const SoundKind kind = KindOf(name);
    switch (kind) {
    case SoundKind::Music:
        return MakeMusic(name);
    case SoundKind::Click:
        return Click();
    case SoundKind::Countdown:
        return Melody({81}, 0.16f, 0.1f, 0.8f);
    case SoundKind::Go:
        return Melody({88, 93}, 0.09f, 0.4f, 1.0f);
    case SoundKind::StageCleared:
        return Melody({72, 76, 79, 84}, 0.12f, 0.5f, 0.5f);
    case SoundKind::Victory:
        return Melody({72, 76, 79, 84, 79, 84, 88}, 0.13f, 0.8f, 0.6f);
    case SoundKind::Defeat:
        return Melody({69, 65, 62, 57}, 0.22f, 0.7f, 0.2f);
    case SoundKind::LevelUp:
        return LevelUp();
    case SoundKind::Pickup:
        return Melody({88, 95}, 0.06f, 0.12f, 0.7f);
    default:
        break;
    }
    const SoundTheme theme = ThemeOf(name);
    // Attack is also what KindOf falls back to, so together with Neutral it means the name gave no
    // hint of branch or event. A bare "roar" does not come here: it is a Death and goes on with
    // the neutral voice.
    if (theme == SoundTheme::Neutral && kind == SoundKind::Attack)
        return Unknown(seed);
    Recipe r = ThemeVoice(theme);
    ShapeFor(kind, r);
    ScaleBySize(SizeOf(name), r);
    // Every name its own: a little pitch and colour of its own.
    Noise variation(seed);
    const float pitch = variation.Range(0.85f, 1.18f);
    const float colour = variation.Range(0.8f, 1.25f);
    // Both ends get the same factor, which shifts the sweep without changing its interval. Render
    // seeds its own noise afresh, so the two draws above do not disturb it.
    r.PitchFrom *= pitch, r.PitchTo *= pitch;
    r.CutoffFrom *= colour, r.CutoffTo *= colour;
    return Render(r, seed);
}

} // namespace Client
