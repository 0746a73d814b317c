#pragma once

#include "client/audio/SoundBuffer.h"

#include <string_view>

namespace Client {

// What a sound name asks for. Monster sounds are named "sfx/<branch>/<word>" (the branch's
// folder: fire, shell, spark, ice, stone, spore, spider, ghost), abilities
// "sfx/abilities/<theme>_<kind>", the hurt cries "sfx/<branch>/hurt_<stage>"; the screen's
// sounds are under "ui/", the loops under "music/".
enum class SoundKind {
    Attack,
    Hurt,
    Death,
    Ability,
    LevelUp,
    Pickup,
    Click,
    Countdown,
    Go,
    StageCleared,
    Victory,
    Defeat,
    Music,
};

// The monster branches' voices, in the order of their sound folders.
enum class SoundTheme { Fire, Shell, Spark, Ice, Stone, Spore, Spider, Ghost, Neutral };

// Makes every sound of the game from its name alone, the same samples for the same name on
// every machine: envelopes, oscillators, noise, filters and pitch sweeps, with the branch's
// timbre, a pitch and length by the monster's size (from "_small" / "_heavy" or the hurt cry's
// stage) and a small variation drawn from the name, so no two names sound alike. An unknown
// name still gets a sound (a short blip of its own), never silence.
class SoundSynth {
public:
    static SoundKind KindOf(std::string_view name);
    static SoundTheme ThemeOf(std::string_view name);
    // 0 (baby) to 2 (largest); 1 when the name does not say.
    static int SizeOf(std::string_view name);

    SoundBuffer Make(std::string_view name) const;
};

} // namespace Client
