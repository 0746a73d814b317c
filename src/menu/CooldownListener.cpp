/*
 * Polls a character's cooldowns each frame and raises an event when one starts or ends.
 * UpdateCashedActions stores the actions and the starting flags, Watch compares later readings
 * with those flags, and the calls that take a code set the same flags directly. The channels share
 * two events that carry no channel, so a subscriber that needs to know which one changed has to
 * read the flags.
 */
#include "menu/CooldownListener.h"

#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/World.h"

namespace Menu {

void CooldownListener::Awake() {
    if (!_character) {
        GetWorld().Destroy(*this);
        return;
    }
    UpdateCashedActions();
}

void CooldownListener::ResetCharacter(Characters::Character* character) {
    _character = character;
    UpdateCashedActions();
}

// Update polls the actions stored here and does not ask the character again, so this must be
// called once more when its abilities are replaced.
void CooldownListener::UpdateCashedActions() {
    Characters::Character* character = _character.Get();
    if (!character)
        return;
    if (_listenForAttack1Cooldown) {
        _cashedA1 = character->AttactAbility.Get();
        _a1IsInCooldown = _cashedA1 && _cashedA1->CurrentCooldown() > 0.0f;
    }
    if (_listenForAttack2Cooldown) {
        _cashedA2 = character->Attact2Ability();
        _a2IsInCooldown = _cashedA2 && _cashedA2->CurrentCooldown() > 0.0f;
    }
    if (_listenForMainCooldown)
        _mcIsInCooldown = character->MainCooldown() > 0.0f;
}

// The flag is the memory between frames: starting clear, readings of 0, 2, 1, 0 raise one start at
// the 2 and one end at the last 0.
void CooldownListener::Watch(float cooldown, bool& inCooldown) {
    if (cooldown > 0.0f && !inCooldown) {
        inCooldown = true;
        _onCooldownRaised.Invoke();
    } else if (cooldown <= 0.0f && inCooldown) {
        inCooldown = false;
        _onCooldownExpired.Invoke();
    }
}

void CooldownListener::Update() {
    if (_listenForAttack1Cooldown && _cashedA1)
        Watch(_cashedA1->CurrentCooldown(), _a1IsInCooldown);
    if (_listenForAttack2Cooldown && _cashedA2)
        Watch(_cashedA2->CurrentCooldown(), _a2IsInCooldown);
    if (_listenForMainCooldown && _character)
        Watch(_character->MainCooldown(), _mcIsInCooldown);
}

// The codes are not combined as bits: 3 falls to the default like any unknown code.
bool* CooldownListener::ChannelFor(int code) {
    switch (code) {
    case MainAttackCode:
        return &_a1IsInCooldown;
    case ActiveAbilityCode:
        return &_a2IsInCooldown;
    case MainCooldownCode:
        return &_mcIsInCooldown;
    default:
        return nullptr;
    }
}

void CooldownListener::CooldownRaised(int code) {
    if (bool* channel = ChannelFor(code)) {
        *channel = true;
        // Raised even if the flag was already set, unlike in Watch.
        _onCooldownRaised.Invoke();
    }
}

void CooldownListener::CooldownExpired(int code) {
    if (bool* channel = ChannelFor(code)) {
        *channel = false;
        _onCooldownExpired.Invoke();
    }
}

} // namespace Menu
