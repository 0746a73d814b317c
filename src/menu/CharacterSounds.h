#pragma once

#include "characters/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"
#include "progression/LevelSystem.h"

#include <string>

namespace Progression {
class Monster;
}

namespace Menu {

// The character's other sounds, beside its voice (CharacterAudio): a cry when it is hurt, in
// the voice of its branch and size, and a fanfare when it levels up. Both are layered over
// whatever the source plays, so they never cut the voice short.
class CharacterSounds : public Core::Component {
public:
    static constexpr const char* LevelUpSound = "sfx/level_up";

    // Designer fields.
    Core::Ref<Characters::Character> _character;
    Core::Ref<Media::AudioSource> _source;
    // Null: no fanfare (bots level up at every stage start, all at once).
    Core::Ref<Progression::LevelSystem> _levels;
    float _hurtVolume = 0.8f;

    // The cry of a monster stage: its branch's sound folder (the one its attack sound lies in)
    // and its size, "sfx/fire/hurt_1" for the second stage of the fire branch.
    static std::string HurtSound(const Progression::Monster& card);

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_character", &CharacterSounds::_character),
                            Core::Field("_source", &CharacterSounds::_source),
                            Core::Field("_levels", &CharacterSounds::_levels),
                            Core::Field("_hurtVolume", &CharacterSounds::_hurtVolume));
    }

private:
    void OnHealthChange(int current, int delta);
    void Play(const Media::AudioClip& clip, float volume);
    // The cry of the body it was last worked out for: a crowd's hits would build it anew each time.
    const Media::AudioClip& HurtSoundOf(const Progression::Monster& card);

    const Progression::Monster* _hurtCard = nullptr;
    Media::AudioClip _hurtSound;
    const Media::AudioClip _levelUpSound{LevelUpSound, 0.0f};
};

} // namespace Menu
