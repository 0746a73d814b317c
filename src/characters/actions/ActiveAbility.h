#pragma once

#include "characters/actions/CharacterAction.h"

namespace Abilities {

// Base of every action with an effect, the main attack included: acting performs the effect,
// and every frame after the cooldown tick the ability gets OnUpdate.
class ActiveAbility : public CharacterAction {
public:
    void Action(Characters::Character& user) override { PerformAction(user); }
    // The effect; it starts the cooldown itself.
    virtual void PerformAction(Characters::Character& /*user*/) {}
    // Per-frame work of the ability, after the cooldown tick.
    virtual void OnUpdate() {}

    void Update() override;
};

} // namespace Abilities
