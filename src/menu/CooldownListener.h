#pragma once

#include "characters/Character.h"
#include "characters/actions/CharacterAction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Menu {

// Turns a character's cooldowns into two events, one when a watched cooldown starts and one
// when it ends, for the on-screen buttons. Up to three channels: the main attack, the body's
// active ability and the shared main cooldown.
class CooldownListener : public Core::Component {
public:
    // Codes of CooldownRaised / CooldownExpired.
    static constexpr int MainAttackCode = 1;
    static constexpr int ActiveAbilityCode = 2;
    static constexpr int MainCooldownCode = 4;

    // Designer fields.
    Core::Ref<Characters::Character> _character;
    bool _listenForAttack1Cooldown = false;
    bool _listenForAttack2Cooldown = false;
    bool _listenForMainCooldown = false;
    Core::Event<CooldownListener> _onCooldownRaised;
    Core::Event<CooldownListener> _onCooldownExpired;

    // Watches another character; its actions are looked up again.
    void ResetCharacter(Characters::Character* character);
    // Keeps the watched actions and takes each enabled channel's current state, so a
    // cooldown already running raises no start event.
    void UpdateCashedActions();
    // Set (or clear) the channel of code 1, 2 or 4 and raise the matching event; other codes
    // do nothing.
    void CooldownRaised(int code);
    void CooldownExpired(int code);

    bool A1IsInCooldown() const { return _a1IsInCooldown; }
    bool A2IsInCooldown() const { return _a2IsInCooldown; }
    bool McIsInCooldown() const { return _mcIsInCooldown; }

    // Without a character it removes itself.
    void Awake() override;
    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_character", &CooldownListener::_character),
                            Core::Field("_listenForAttack1Cooldown", &CooldownListener::_listenForAttack1Cooldown),
                            Core::Field("_listenForAttack2Cooldown", &CooldownListener::_listenForAttack2Cooldown),
                            Core::Field("_listenForMainCooldown", &CooldownListener::_listenForMainCooldown),
                            Core::Field("_onCooldownRaised", &CooldownListener::_onCooldownRaised),
                            Core::Field("_onCooldownExpired", &CooldownListener::_onCooldownExpired));
    }

private:
    // Raises the edge of one channel: started when the cooldown is above 0 and was not,
    // ended when it is 0 and was.
    void Watch(float cooldown, bool& inCooldown);
    bool* ChannelFor(int code);

    Core::Ref<Abilities::CharacterAction> _cashedA1;
    Core::Ref<Abilities::CharacterAction> _cashedA2;
    bool _a1IsInCooldown = false;
    bool _a2IsInCooldown = false;
    bool _mcIsInCooldown = false;
};

} // namespace Menu
