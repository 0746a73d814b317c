#pragma once

#include "characters/Character.h"
#include "characters/InputReader.h"
#include "characters/actions/ActiveAbility.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiAnimation.h"

namespace Characters {

class BodyControl;

// Binds the shared input relay to the player's character: every frame the relay's MoveInput
// becomes the character's movement direction (unless its movement is locked), the relay's
// attack and ability events call the character's Attack and Attack2, and the two buttons show
// their actions' cooldowns, the ability icon and a flash when the player is hurt.
class PlayerCharacterInput : public Core::Component {
public:
    // Designer fields.
    // The shared relay; a data asset, so it outlives the scene.
    InputReader* _inputReader = nullptr;
    Core::Ref<UI::Button> _a1Button;
    Core::Ref<UI::Button> _a2Button;
    // Cooldown masks over the buttons: the share of the cooldown still to run.
    Core::Ref<UI::Image> _a1Mask;
    Core::Ref<UI::Image> _a2Mask;
    Core::Ref<UI::Image> _a2Icon;
    Core::Ref<UI::UiAnimation> _damageOverlay;

    Character* GetCharacter() const { return _character.Get(); }
    // Moves the relay's attack bindings and the body-enabled refresh from the previous
    // character to this one; the previous one's overlay and icon bindings stay.
    void SetCharacter(Character* character);
    // The main attack, and the body's active ability when it has one.
    void CashCharacterValues();
    // A stale joystick vector must not move a newly spawned player.
    void ResetInputReader();
    void UpdateUI();

    Abilities::ActiveAbility* CashedA1() const { return _cashedA1.Get(); }
    Abilities::ActiveAbility* CashedA2() const { return _cashedA2.Get(); }

    // The edit-time reset: binds the character on the same object.
    void Reset();
    void Update() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_inputReader", &PlayerCharacterInput::_inputReader),
                            Core::Field("_a1Button", &PlayerCharacterInput::_a1Button),
                            Core::Field("_a2Button", &PlayerCharacterInput::_a2Button),
                            Core::Field("_a1Mask", &PlayerCharacterInput::_a1Mask),
                            Core::Field("_a2Mask", &PlayerCharacterInput::_a2Mask),
                            Core::Field("_a2Icon", &PlayerCharacterInput::_a2Icon),
                            Core::Field("_damageOverlay", &PlayerCharacterInput::_damageOverlay));
    }

private:
    void Unbind();
    void Bind(Character& character);
    void ShowAbilityIcon(const BodyControl& control);
    static void ShowCooldown(const Abilities::ActiveAbility& action, UI::Button* button, UI::Image* mask);

    Core::Ref<Character> _character;
    Core::Ref<Abilities::ActiveAbility> _cashedA1;
    Core::Ref<Abilities::ActiveAbility> _cashedA2;
    bool _isUpdateSkillIcon = false;
    // What SetCharacter must undo when the next character arrives. Not scoped: the relay's
    // bindings belong to the character and stay when this binder goes with its scene.
    Core::Connection _attackBinding;
    Core::Connection _abilityBinding;
    Core::Connection _bodyEnabledBinding;
};

} // namespace Characters
