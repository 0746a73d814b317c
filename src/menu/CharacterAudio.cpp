/*
 * Plays a monster's attack, ability and death sounds through one audio source. Awake subscribes to
 * the character's events, each handler picks a sound name, and Play starts it at once or hands it
 * to a routine that first fades out the sound still playing. Both ways end in SetAndPlay, where
 * the muted flag is checked, so disabling the component during a fade also stops the new sound.
 */
#include "menu/CharacterAudio.h"

#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "progression/Monster.h"
#include "progression/MonsterAbilityDescription.h"

namespace Menu {

namespace {

const Progression::Monster* CurrentCard(const Characters::Character& character) {
    return character.Control ? character.Control->ActiveMonsterCard() : nullptr;
}

} // namespace

void CharacterAudio::Awake() {
    Characters::Character* character = _character.Get();
    if (!character)
        return;
    character->OnAttack.AddListener(*this, [this] { PlayAttack(); });
    character->OnAttack2.AddListener(
        *this, [this](const Progression::MonsterAbilityDescription& ability) { PlayAbility(ability.AudioOnUse); });
    if (character->HealtyStats)
        character->HealtyStats->OnZeroHealty.AddListener(*this, [this] { PlayDeath(); });
}

void CharacterAudio::PlayAttack() {
    if (const Progression::Monster* card = _character ? CurrentCard(*_character) : nullptr)
        Play(card->attackAudio);
}

void CharacterAudio::PlayAbility(const std::string& sound) { Play(sound); }

void CharacterAudio::PlayDeath() {
    if (const Progression::Monster* card = _character ? CurrentCard(*_character) : nullptr)
        Play(card->dieAudio);
}

void CharacterAudio::Play(const std::string& sound) {
    // Filled in place: a crowd's voices would otherwise build a clip (and copy its name) each time.
    _nextClip.Name = sound;
    _nextClip.Length = sound.empty() ? 0.0f : _clipLength;
    if (_source && _source->IsPlaying())
        StartRoutine(PlayNewAudio(_nextClip));
    else
        SetAndPlay(_nextClip);
}

void CharacterAudio::SetAndPlay(const Media::AudioClip& clip) {
    if (clip.IsAbsent() || _muted || !_source)
        return;
    if (_source->Clip() != clip)
        _source->SetClip(clip);
    _source->Play();
}

// The clip is taken by value because a later sound may overwrite _nextClip while this routine is
// still waiting between frames.
Core::Routine CharacterAudio::PlayNewAudio(Media::AudioClip clip) {
    float t = 0.0f;
    while (t < 1.0f) {
        // With FadeSpeed 4 a frame of 0.0625 s adds 0.25, so the volume goes 0.75, 0.5, 0.25 and
        // reaches 0 on the fourth frame.
        t += GetWorld().GetTime().DeltaTime() * FadeSpeed;
        if (_source)
            _source->SetVolume(1.0f - Core::Mathf::Clamp01(t));
        co_await Core::NextFrame{};
    }
    // The fade leaves the volume at 0; without this the new clip and later ones would play
    // silently.
    if (_source)
        _source->SetVolume(1.0f);
    SetAndPlay(clip);
}

} // namespace Menu
