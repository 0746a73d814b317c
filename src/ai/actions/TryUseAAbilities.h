#pragma once

#include "ai/graph/AiAction.h"
#include "platform/core/Ref.h"

namespace Abilities {
class ActiveAbility;
}

namespace AI {

// Each tick, uses the monster's active ability when the ability says a bot should, unless a
// draw skips it.
class TryUseAAbilities : public AiAction {
public:
    explicit TryUseAAbilities(float skipAbiltyChance) : _skipAbilityChance(skipAbiltyChance) {}

    void OnState(AiInput& ai) override;

    // The ability last looked at, and the priority it reported (stored, not used for choices).
    Core::Ref<Abilities::ActiveAbility> aAction;
    int actPriority = 0;

private:
    float _skipAbilityChance;
};

} // namespace AI
