#pragma once

#include "characters/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

#include <string>

namespace Menu {

// The monster's voice: its attack, ability and death sounds, taken from the character's
// current monster stage. A sound that interrupts another fades the old one out first.
class CharacterAudio : public Core::Component {
public:
    // How fast a cross-fade runs: the old sound is silent after 1/4 s.
    static constexpr float FadeSpeed = 4.0f;

    // Designer fields.
    Core::Ref<Characters::Character> _character;
    Core::Ref<Media::AudioSource> _source;
    // Designer data names sounds without their lengths; each counts as lasting this long, so
    // the source knows when it has fallen silent.
    float _clipLength = 1.0f;

    // Plays the clip unless it is absent or the component is muted; puts it into the source
    // first when the source holds another.
    void SetAndPlay(const Media::AudioClip& clip);
    bool Muted() const { return _muted; }

    // Listens to the character's attacks and its death.
    void Awake() override;
    void OnEnable() override { _muted = false; }
    void OnDisable() override { _muted = true; }
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_character", &CharacterAudio::_character),
                            Core::Field("_source", &CharacterAudio::_source),
                            Core::Field("_clipLength", &CharacterAudio::_clipLength));
    }

private:
    void PlayAttack();
    void PlayAbility(const std::string& sound);
    void PlayDeath();
    // Cross-fades when something is playing; otherwise plays at once.
    void Play(const std::string& sound);
    Core::Routine PlayNewAudio(Media::AudioClip clip);

    Media::AudioClip _nextClip;

    bool _muted = false;
};

} // namespace Menu
