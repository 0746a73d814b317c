/*
 * Looks the ability up afresh on each tick, so a replaced or missing one is noticed at once.
 */
#include "ai/actions/TryUseAAbilities.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "platform/core/World.h"

namespace AI {

void TryUseAAbilities::OnState(AiInput& ai) {
    Characters::Character& character = ai.Character();
    Abilities::ActiveAbility* ability = character.Attact2Ability();
    aAction = ability;
    if (!ability || !ability->AIReadinessCheck(ai, actPriority))
        return;
    // Drawn only once the ability is ready; with a skip chance of 0.3, a draw of 0.3 still skips
    // and 0.31 attacks.
    if (ai.GetWorld().GetRandom().Value() > _skipAbilityChance)
        character.Attack2();
}

} // namespace AI
