/*
 * Keeps a bot swinging from a chain of timed routines instead of from the tick. Entry stops the
 * movement and starts StartAttacking, which waits once and hands over to Attack; Attack swings or
 * skips, waits, and starts its own successor. Each link's handle goes into _attackRoutine, the one
 * handle that exit stops. The threat table's listener runs beside this and changes only the
 * described target.
 */
#include "ai/actions/MeeleAttack.h"

#include "ai/AiInput.h"
#include "ai/senses/CharacterPOI.h"
#include "characters/Character.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/World.h"

#include <fmt/format.h>

namespace AI {

MeeleAttack::MeeleAttack(AiInput& ai, float maxAttackDelay, float skipAttackChance,
                         Core::Vector2 firstAttackDelayBorders)
    : _maxAttackDelay(maxAttackDelay), _skipAttackChance(skipAttackChance),
      _firstAttackDelayBorders(firstAttackDelayBorders) {
    _topListener =
        ai.AgroTable().OnNewTopAgro.AddListener(ai, [this](Characters::Character* top) { ResetTarget(top); });
}

std::string MeeleAttack::ToString() const {
    return fmt::format("Meele attack against {0}", _target ? _target->ToString() : std::string());
}

void MeeleAttack::ResetTarget(Characters::Character* character) {
    if (character)
        FollowCharacter(_target, _characterPoint, *character, character->MovementSpeed() > 0.0f);
    else
        _target.reset();
}

void MeeleAttack::OnStateEnter(AiInput& ai) {
    _attackRoutine = ai.StartRoutine(StartAttacking(ai));
    ai.Character().SetMovementDirection(Core::Vector3::Zero());
}

void MeeleAttack::OnStateExit(AiInput& ai) {
    if (_attackRoutine)
        ai.StopRoutine(_attackRoutine);
    _attackRoutine = {};
    ai.TargetReached = false;
}

Core::Routine MeeleAttack::StartAttacking(AiInput& ai) {
    co_await Core::WaitForSeconds(
        ai.GetWorld().GetRandom().Range(_firstAttackDelayBorders.x, _firstAttackDelayBorders.y));
    _attackRoutine = ai.StartRoutine(Attack(ai));
}

Core::Routine MeeleAttack::Attack(AiInput& ai) {
    Core::Random& random = ai.GetWorld().GetRandom();
    Characters::Character& character = ai.Character();
    // With a chance of 0.3 a draw of 0.2 skips the swing and 0.5 makes it; the wait below follows
    // either way.
    if (random.Value() > _skipAttackChance)
        character.Attack();
    float wait = character.AttactAbility ? character.AttactAbility->Cooldown() : 0.0f;
    // A cooldown of 1.5 with a maximum delay of 0.5 waits 1.5 to 2 seconds; at a maximum of zero
    // or less nothing is drawn.
    if (_maxAttackDelay > 0.0f)
        wait += random.Range(0.0f, _maxAttackDelay);
    _attackCoolDown = wait;
    co_await Core::WaitForSeconds(wait);
    _attackRoutine = ai.StartRoutine(Attack(ai));
}

} // namespace AI
