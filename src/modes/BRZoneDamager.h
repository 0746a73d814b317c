#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Characters {
class Character;
}

namespace Modes {

class BattleRoyale;
class BRState;

// Hurts its character once a second while the character stands outside the safe zone. The
// battle-royale mode adds one to every character it spawns; switching it off pauses the damage
// (the mode does so for the player when the match ends).
class BRZoneDamager : public Core::Component {
public:
    // Stores the mode, the character and the damage per tick and starts the damage routine.
    void Init(BattleRoyale& battleRoyaleSystem, Characters::Character& target, int damage);
    // Every second: damage, credited to nobody, when farther than the zone's radius from its
    // centre; ends once the match is over or the character is dead.
    Core::Routine DamagePerSecond();

    int Damage() const { return _damage; }
    // The damage of the coming tick: the base damage, growing by the base once more for every
    // second the zone has already spent at its smallest. Regeneration can match the base damage,
    // and a stage whose last characters stand outside a zone that hurts no more than they heal
    // would never end.
    int TickDamage(const BRState& zone) const;

private:
    Core::Ref<BattleRoyale> _system;
    Core::Ref<Characters::Character> _attachedCharacter;
    int _damage = 0;
    int _secondsAtMinimum = 0;
    Core::WaitForSeconds _oneSecond{1.0f};
};

} // namespace Modes
