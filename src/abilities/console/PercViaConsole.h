#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Characters {
class Character;
}

namespace Abilities {

class ChangeMaxHealth;
class DamageBoost;
class SpeedBoost;

// Debug console commands that add a new perk to the player's character, to try perks inside a
// running match. Every call adds one more perk, so repeated calls stack. Registered once, when
// the component first becomes active, with the world's console. The perk commands throw, for the
// console to report, when no object tagged "Player" carries a character.
class PercViaConsole : public Core::Component {
public:
    static constexpr const char* PlayerTag = "Player";

    // Designer fields: the changers handed to the perks created.
    Core::Ref<ChangeMaxHealth> IncreaseHealthEffect;
    Core::Ref<SpeedBoost> IncreaseSpeedEffect;
    Core::Ref<DamageBoost> IncreaseDamageEffect;

    // The character the perks go to: when unset, the one on the object tagged "Player", kept.
    Characters::Character* TargetCharacter();

    // "add.health.perc": a ChangeHealth perk; maximum and current health grow by health.
    void AddIncreaseHealth(int health);
    // "add.speed.perc": a ChangeMoveSpeed perk adding speed.
    void AddIncreaseSpeed(int speed);
    // "add.damage.perc": a ChangeMaxDamage perk adding power.
    void AddIncreaseDamage(int power);
    // "add.aspeed.perc": there is no attack-speed stat to change, so this always throws.
    void AddAttackSpeed();
    // "add.reload.perc": a Reload perk with its defaults.
    void AddReload();

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("IncreaseHealthEffect", &PercViaConsole::IncreaseHealthEffect),
                            Core::Field("IncreaseSpeedEffect", &PercViaConsole::IncreaseSpeedEffect),
                            Core::Field("IncreaseDamageEffect", &PercViaConsole::IncreaseDamageEffect));
    }

private:
    Characters::Character& RequireTarget();
    template <typename P> P& AddPerc();

    Core::Ref<Characters::Character> _targetCharacter;
};

} // namespace Abilities
