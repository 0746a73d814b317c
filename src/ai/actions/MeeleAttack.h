#pragma once

#include "ai/graph/AiAction.h"
#include "platform/core/Connection.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>

namespace Characters {
class Character;
}

namespace AI {

class CharacterPOI;
class EntityPOI;

// The rhythm of main attacks while the bot stands at its enemy: a first delay, then swings
// (some skipped by a draw) each followed by the attack's cooldown and a random extra delay.
// The chain of routines stores each link's handle before the previous one ends, so leaving
// the state always stops the live link.
class MeeleAttack : public AiAction {
public:
    MeeleAttack(AiInput& ai, float maxAttackDelay, float skipAttackChance, Core::Vector2 firstAttackDelayBorders);

    // "Meele attack against {0}" with the name of the target's anchor object.
    std::string ToString() const override;
    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}
    void OnStateExit(AiInput& ai) override;

    // Follows the threat table's top; the target only serves the description.
    void ResetTarget(Characters::Character* character);

    Core::RoutineHandle AttackRoutine() const { return _attackRoutine; }
    // The last wait between swings.
    float AttackCoolDown() const { return _attackCoolDown; }

private:
    Core::Routine StartAttacking(AiInput& ai);
    Core::Routine Attack(AiInput& ai);

    float _maxAttackDelay;
    float _skipAttackChance;
    Core::Vector2 _firstAttackDelayBorders;
    float _attackCoolDown = 0.0f;
    Core::RoutineHandle _attackRoutine;
    std::shared_ptr<EntityPOI> _target;
    // The last point at a character, moved over at the next retarget when free (FollowCharacter).
    std::shared_ptr<CharacterPOI> _characterPoint;
    Core::ScopedConnection _topListener;
};

} // namespace AI
