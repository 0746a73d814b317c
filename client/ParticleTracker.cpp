/*
 * Turns particle effects into dots in a SceneFrame, working out each particle's place afresh from
 * a seed and the progress of its burst, so no particle is stored between frames. Draw records
 * newly emitted particles as timed bursts in the effect's state, picks a style and a colour, and
 * passes them to an Emitter built for that one call. EndFrame has to follow the frame's Draw
 * calls, because it drops the states they did not mark. DeathBurst stands apart: it keeps no state
 * and depends only on its arguments.
 */
#include "client/ParticleTracker.h"

#include "client/SceneFrame.h"
#include "platform/core/GameObject.h"
#include "platform/media/BodyLook.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace Client {

namespace {

enum class Style { Burst, Arc, Spark, Smoke, Heal };

// Finds word anywhere inside name. Only name is lowered, so word must be given in lower case or it
// cannot match.
bool NameHas(std::string_view name, std::string_view word) {
    for (size_t at = 0; at + word.size() <= name.size(); ++at) {
        size_t i = 0;
        while (i < word.size() && std::tolower(static_cast<unsigned char>(name[at + i])) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

// The order of the tests decides when several words fit: "WhiteSlash" also contains "hit", but
// "slash" is tested first and gives Arc.
Style StyleOf(std::string_view name) {
    if (NameHas(name, "slash"))
        return Style::Arc;
    if (NameHas(name, "hit"))
        return Style::Spark;
    if (NameHas(name, "death") || NameHas(name, "die"))
        return Style::Smoke;
    if (NameHas(name, "heal"))
        return Style::Heal;
    return Style::Burst;
}

// A stable pseudo-random number in [0, 1) for particle i of an effect.
float Hash(uint32_t seed, uint32_t i) {
    // Seed and index fill separate halves of the 64 bits, so two different pairs never start from
    // the same value.
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | i) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and never
    // rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Media::Color DefaultColor(Style style, uint32_t seed) {
    switch (style) {
    case Style::Arc:
        return {1.0f, 0.97f, 0.85f, 0.9f};
    case Style::Spark:
        return {1.0f, 0.85f, 0.3f, 1.0f};
    case Style::Smoke:
        return {0.35f, 0.3f, 0.4f, 0.6f};
    case Style::Heal:
        return {0.4f, 1.0f, 0.5f, 0.9f};
    case Style::Burst:
        break;
    }
    static constexpr Media::Color palette[] = {
        {1.0f, 0.55f, 0.2f, 0.9f}, {0.5f, 0.8f, 1.0f, 0.9f}, {1.0f, 0.4f, 0.7f, 0.9f}, {0.9f, 0.9f, 0.4f, 0.9f}};
    // Plain bursts differ by seed: seed 6 takes entry 6 % 4 = 2, and keeps it for as long as the
    // seed stays the same.
    return palette[seed % 4];
}

// Lives for one Draw call, since it holds the frame by reference. Color's own alpha is the ceiling
// that each particle's fade is multiplied into.
struct Emitter {
    SceneFrame& Frame;
    Core::Vector3 Center;
    Core::Quaternion Rotation;
    float Size;
    uint32_t Seed;
    Media::Color Color;

    void Particle(const Core::Vector3& at, const Core::Vector3& scale, float alpha) {
        Frame.Add(Primitive::Dot, ModelMatrix(at, Rotation, scale), Color.WithAlpha(Color.a * alpha));
    }

    // Draws one moment of a burst, p running from 0 to 1. The salt sets apart bursts of the same
    // effect, which share a seed.
    void Burst(Style style, float p, int count, uint32_t salt) {
        const float fade = 1.0f - p;
        // Fast at first, then slowing: at p = 0.5 the particles have already covered 0.75 of the
        // way.
        const float reach = (1.0f - (1.0f - p) * (1.0f - p)) * Size;
        for (int i = 0; i < count; ++i) {
            // Each salt owns 64 indices, so count must stay at 64 or below, or bursts would share
            // random numbers. Draw keeps to this by capping at 48.
            const uint32_t k = salt * 64u + static_cast<uint32_t>(i);
            const float a = Hash(Seed, k * 3) * 6.2831853f;
            const float up = Hash(Seed, k * 3 + 1);
            const float spread = 0.6f + 0.4f * Hash(Seed, k * 3 + 2);
            switch (style) {
            case Style::Arc: {
                const float angle =
                    (-60.0f + 120.0f * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1))) * 0.0174533f;
                // Sweeps the arc open from one end: with 9 particles and p = 0.25 the limit is
                // 3.6, so particles 0 to 3 show. The last one appears at p of about 0.56.
                if (static_cast<float>(i) > p * 1.6f * static_cast<float>(count))
                    continue;
                const Core::Vector3 local{std::sin(angle) * Size, 0.5f * Size, std::cos(angle) * Size};
                const float s = 0.18f * Size;
                Particle(Center + Rotation * local, {s, s * 0.35f, s}, fade);
                break;
            }
            case Style::Smoke: {
                const Core::Vector3 at{std::cos(a) * spread * 0.5f * Size, p * 1.5f * Size + up * 0.4f,
                                       std::sin(a) * spread * 0.5f * Size};
                const float s = (0.2f + 0.4f * p) * Size;
                Particle(Center + at, {s, s, s}, 0.8f * fade);
                break;
            }
            case Style::Heal: {
                const Core::Vector3 at{std::cos(a) * 0.4f * Size, (up + p) * 1.2f * Size, std::sin(a) * 0.4f * Size};
                const float s = 0.12f * Size;
                Particle(Center + at, {s, s, s}, fade);
                break;
            }
            default: {
                const Core::Vector3 dir{std::cos(a) * spread, 0.3f + up, std::sin(a) * spread};
                const float s = (0.22f - 0.16f * p) * Size;
                Particle(Center + dir * reach, {s, s, s}, fade);
                break;
            }
            }
        }
    }

    // Stateless drift: each mote climbs 6 units in about 16.7 seconds (1 / 0.06) and starts again
    // from the bottom, with its own offset so they do not rise together.
    void Motes(double now) {
        constexpr int Count = 60;
        const float radius = 30.0f * Size;
        for (int i = 0; i < Count; ++i) {
            const auto k = static_cast<uint32_t>(i);
            const float x = (Hash(Seed, k * 4) * 2.0f - 1.0f) * radius;
            const float z = (Hash(Seed, k * 4 + 1) * 2.0f - 1.0f) * radius;
            const double rise = std::fmod(Hash(Seed, k * 4 + 2) + now * 0.06, 1.0);
            const float s = 0.1f + 0.08f * Hash(Seed, k * 4 + 3);
            // Zero at both ends of the climb, which hides the jump from top to bottom.
            const float alpha = static_cast<float>(std::sin(rise * 3.14159));
            Frame.Add(Primitive::Dot,
                      ModelMatrix(Center + Core::Vector3{x, static_cast<float>(rise * 6.0), z},
                                  Core::Quaternion::Identity(), {s, s, s}),
                      Color.WithAlpha(Color.a * 0.5f * alpha));
        }
    }
};

} // namespace

// The reference points into the vector, so it holds only until the next Find that adds a state or
// the next EndFrame.
ParticleTracker::State& ParticleTracker::Find(const Media::ParticleEffect& effect) {
    const Core::Handle handle = effect.GetHandle();
    for (State& s : _states)
        if (s.Effect == handle)
            return s;
    _states.push_back({});
    _states.back().Effect = handle;
    return _states.back();
}

void ParticleTracker::Draw(Media::ParticleEffect& effect, double now, SceneFrame& frame) {
    State& state = Find(effect);
    state.Seen = true;
    // The first sight of an effect takes its count as the baseline, so particles emitted before
    // then do not appear as a burst now.
    if (state.Emitted < 0)
        state.Emitted = effect.EmittedCount();
    if (effect.EmittedCount() > state.Emitted) {
        // Emits since the last Draw merge into one burst. With 60 new particles 48 are drawn and
        // the rest are dropped, as the baseline moves on by all 60. The slots form a ring, so a
        // seventh burst replaces the oldest.
        state.Bursts[static_cast<size_t>(state.NextBurst)] = {now, std::min(48, effect.EmittedCount() - state.Emitted)};
        state.NextBurst = (state.NextBurst + 1) % static_cast<int>(state.Bursts.size());
        state.Emitted = effect.EmittedCount();
    }

    const Core::GameObject& object = effect.GetGameObject();
    const Style style = StyleOf(object.Name());
    const auto seed = static_cast<uint32_t>(effect.InstanceId());
    const Core::Vector3 scale = object.GetTransform().LossyScale();
    Emitter emitter{frame,
                    object.GetTransform().Position(),
                    object.GetTransform().Rotation(),
                    std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 0.2f}),
                    seed,
                    DefaultColor(style, seed)};
    // A renderer's colour wins over both the style's default and the looping tint.
    if (const auto* renderer = object.GetComponent<Media::Renderer>())
        emitter.Color = renderer->Look().BodyColor;
    else if (effect._looping)
        emitter.Color = {0.95f, 0.93f, 0.85f, 0.8f};

    // The play's own burst follows the effect's play time and uses salt 0. Emitted bursts below
    // run on now and use salts 1 to 6.
    if (effect.IsPlaying()) {
        if (effect._looping)
            emitter.Motes(now);
        else
            emitter.Burst(style, std::clamp(effect.PlayTime() / std::max(effect.Duration(), 0.01f), 0.0f, 1.0f),
                          style == Style::Arc ? 9 : 12, 0);
    }
    // Not tied to IsPlaying, so emitted particles finish their time after the effect stops. A
    // negative Start marks a slot not yet used.
    for (size_t b = 0; b < state.Bursts.size(); ++b) {
        const Burst& burst = state.Bursts[b];
        if (burst.Start < 0.0 || now - burst.Start >= BurstSeconds)
            continue;
        // Emitted particles of a "slash" effect fly out as a plain burst; the arc is kept for the
        // play itself.
        emitter.Burst(style == Style::Arc ? Style::Burst : style,
                      static_cast<float>(std::max(0.0, now - burst.Start) / BurstSeconds), burst.Count,
                      static_cast<uint32_t>(b + 1));
    }
}

void ParticleTracker::DeathBurst(const Core::Vector3& feet, const Media::BodyLook& look, float progress, uint32_t seed,
                                 SceneFrame& frame) {
    const float size = std::max({std::abs(look.Scale.x), std::abs(look.Scale.y), std::abs(look.Scale.z), 0.3f});
    const float fade = 1.0f - progress;
    const Core::Vector3 middle = feet + Core::Vector3{0, 0.5f * size, 0};
    constexpr int Bits = 14;
    for (int i = 0; i < Bits; ++i) {
        const auto k = static_cast<uint32_t>(i);
        const float a = Hash(seed, k * 3) * 6.2831853f;
        const float speed = (1.6f + 1.4f * Hash(seed, k * 3 + 1)) * size;
        const float rise = (1.5f + 2.0f * Hash(seed, k * 3 + 2)) * size;
        // Thrown out and up, falling back as it goes.
        const Core::Vector3 at =
            middle + Core::Vector3{std::cos(a) * speed * progress, rise * progress - 3.5f * size * progress * progress,
                                   std::sin(a) * speed * progress};
        // Bits 0, 3, 6, 9 and 12 take the accent colour, five of the fourteen.
        const Media::Color& color = i % 3 == 0 ? look.AccentColor : look.BodyColor;
        const float s = (0.22f - 0.12f * progress) * size;
        frame.Add(Primitive::Dot, ModelMatrix(at, {}, {s, s, s}), color.WithAlpha(0.98f * fade));
    }
    // The ring widens from 0.6 to 2.4 times the size while it fades, lifted slightly so it does
    // not lie level with the feet.
    const float ring = (0.6f + 1.8f * progress) * size;
    frame.Add(Primitive::Disc, ModelMatrix(feet + Core::Vector3{0, 0.04f, 0}, {}, {ring, 1.0f, ring}),
              {1.0f, 0.95f, 0.85f, 0.55f * fade});
}

void ParticleTracker::EndFrame() {
    // An effect missed for one frame loses its bursts and takes a new baseline when it returns.
    // The flags are cleared afterwards, ready for the next frame's Draw calls.
    std::erase_if(_states, [](const State& s) { return !s.Seen; });
    for (State& s : _states)
        s.Seen = false;
}

} // namespace Client
