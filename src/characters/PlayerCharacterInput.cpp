/*
 * Connects one character to the shared relay and the on-screen buttons. SetCharacter drops the
 * three stored connections, binds the new character and caches its abilities. From then on Update
 * copies the relay's vector into the character and redraws the buttons from the cache, while
 * attack and ability presses arrive through listeners. OnBodyEnabled refreshes the cache, because
 * the abilities can change with the body.
 */
#include "characters/PlayerCharacterInput.h"

#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/GameObject.h"
#include "progression/Monster.h"

namespace Characters {

void PlayerCharacterInput::SetCharacter(Character* character) {
    if (_character.Get())
        Unbind();
    _character = character;
    if (character)
        Bind(*character);
    CashCharacterValues();
}

void PlayerCharacterInput::Unbind() {
    _attackBinding.Disconnect();
    _abilityBinding.Disconnect();
    _bodyEnabledBinding.Disconnect();
}

void PlayerCharacterInput::Bind(Character& character) {
    Core::Ref<Character> bound = character;
    // Owned by the character: a player destroyed in an earlier scene is never called.
    if (_inputReader) {
        _attackBinding = _inputReader->AddOnAttackListener(character, [bound] {
            if (Character* c = bound.Get())
                c->Attack();
        });
        _abilityBinding = _inputReader->AddOnAbilityListener(character, [bound] {
            if (Character* c = bound.Get())
                c->Attack2();
        });
    }
    if (BodyControl* control = character.Control.Get()) {
        _bodyEnabledBinding = control->OnBodyEnabled.AddListener(*this, [this] { CashCharacterValues(); });
        control->OnSwipeBody.AddListener(*this, [this](BodyControl& swapped) { ShowAbilityIcon(swapped); });
    }
    // Only a negative delta plays the overlay, so a gain in health does not flash.
    if (HealthAdapter* health = character.HealtyStats.Get())
        health->OnHealtyChange.AddListener(*this, [this](int /*current*/, int delta) {
            if (delta < 0 && _damageOverlay)
                _damageOverlay->Play();
        });
}

void PlayerCharacterInput::CashCharacterValues() {
    Character* character = _character.Get();
    if (!character)
        return;
    _cashedA1 = character->AttactAbility.Get();
    if (Abilities::ActiveAbility* ability = character->Attact2Ability())
        _cashedA2 = ability;
}

void PlayerCharacterInput::ResetInputReader() {
    if (_inputReader)
        _inputReader->MoveInput = Core::Vector2::Zero();
}

void PlayerCharacterInput::Update() {
    Character* character = _character.Get();
    if (!character)
        return;
    if (!character->MovementLocked() && _inputReader) {
        const Core::Vector2 input = _inputReader->MoveInput;
        // The flat input vector is laid on the ground plane: (0.5, 1) becomes (0.5, 0, 1). While
        // movement is locked, the direction set earlier is left untouched here.
        character->SetMovementDirection({input.x, 0.0f, input.y});
    }
    UpdateUI();
}

// The mask shows the share still to run: 1.5 seconds left of 6 gives a fill of 0.25. The button
// becomes usable only when the remaining time is 0, a value the clamp in SetCurrentCooldown makes
// sure is reached.
void PlayerCharacterInput::ShowCooldown(const Abilities::ActiveAbility& action, UI::Button* button, UI::Image* mask) {
    if (button)
        button->SetInteractable(!(action.CurrentCooldown() > 0.0f));
    if (mask)
        mask->SetFillAmount(action.CurrentCooldown() / action.Cooldown());
}

void PlayerCharacterInput::UpdateUI() {
    if (Abilities::ActiveAbility* a1 = _cashedA1.Get())
        ShowCooldown(*a1, _a1Button.Get(), _a1Mask.Get());

    Abilities::ActiveAbility* a2 = _cashedA2.Get();
    Character* character = _character.Get();
    if (!a2) {
        // No ability on this body: there is nothing for the button to fire.
        if (_a2Button)
            _a2Button->GetGameObject().SetActive(false);
        return;
    }
    // Checked every frame, so the button follows the tier: hidden at 1, shown from 2 up.
    if (_a2Button && character && character->Control)
        _a2Button->GetGameObject().SetActive(character->Control->MonsterTier() > 1);
    ShowCooldown(*a2, _a2Button.Get(), _a2Mask.Get());

    // The flag lets this first icon update run once per component; later changes come from the
    // OnSwipeBody listener.
    if (!_isUpdateSkillIcon && character && character->Control) {
        ShowAbilityIcon(*character->Control);
        _isUpdateSkillIcon = true;
    }
}

// When the icon, the card or its description is absent, the sprite shown before stays.
void PlayerCharacterInput::ShowAbilityIcon(const BodyControl& control) {
    const Progression::Monster* card = control.ActiveMonsterCard();
    if (_a2Icon && card && card->abilityDescription)
        _a2Icon->SetSprite(card->abilityDescription->GameplayButtonIcon);
}

void PlayerCharacterInput::Reset() { _character = GetComponent<Character>(); }

// The relay outlives the scene, so a vector left in it would steer the next character bound to it.
void PlayerCharacterInput::OnDestroy() { ResetInputReader(); }

} // namespace Characters
