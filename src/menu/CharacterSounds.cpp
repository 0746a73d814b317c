/*
 * Layers hurt cries and a level-up fanfare over an audio source as one-shots. Awake subscribes to
 * health changes and, where a level system is set, to new levels. Both paths end in Play, which
 * does nothing while the component is inactive.
 */
#include "menu/CharacterSounds.h"

#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "progression/Monster.h"

#include <string_view>

namespace Menu {

std::string CharacterSounds::HurtSound(const Progression::Monster& card) {
    const std::string_view attack = card.attackAudio;
    const size_t slash = attack.rfind('/');
    // Cuts at the last slash: "sfx/fire/attack_1" at stage 1 gives "sfx/fire/hurt_1", and a name
    // without a slash falls back to the folder "sfx".
    const std::string folder = slash == std::string_view::npos ? "sfx" : std::string(attack.substr(0, slash));
    return folder + "/hurt_" + std::to_string(card.MonsterBranchStage);
}

void CharacterSounds::Awake() {
    Characters::Character* character = _character.Get();
    if (character && character->HealtyStats)
        character->HealtyStats->OnHealtyChange.AddListener(
            *this, [this](int current, int delta) { OnHealthChange(current, delta); });
    if (Progression::LevelSystem* levels = _levels.Get())
        levels->OnNewLevel.AddListener(*this, [this] { Play(_levelUpSound, 1.0f); });
}

// Only a loss that leaves some health cries: a delta of -5 down to 3 plays, while -5 down to 0 or
// a gain of 5 does not.
void CharacterSounds::OnHealthChange(int current, int delta) {
    Characters::Character* character = _character.Get();
    // The death cry is the voice's: a killing blow makes no hurt sound on top of it.
    if (delta >= 0 || current <= 0 || !character || !character->Control)
        return;
    if (const Progression::Monster* card = character->Control->ActiveMonsterCard())
        Play(HurtSoundOf(*card), _hurtVolume);
}

const Media::AudioClip& CharacterSounds::HurtSoundOf(const Progression::Monster& card) {
    // Cards are compared by address, so the name is rebuilt only when the body has moved to
    // another card.
    if (_hurtCard != &card) {
        _hurtSound = {HurtSound(card), 0.0f};
        _hurtCard = &card;
    }
    return _hurtSound;
}

void CharacterSounds::Play(const Media::AudioClip& clip, float volume) {
    if (Media::AudioSource* source = _source.Get(); source && IsActiveAndEnabled())
        source->PlayOneShot(clip, volume);
}

} // namespace Menu
