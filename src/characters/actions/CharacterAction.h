#pragma once

#include "platform/core/Component.h"

namespace Characters {
class Character;
}

namespace Abilities {

class IAiActionContext;

// Base of everything a monster does besides walking: a component with its own cooldown that
// runs its effect when asked and refuses while it cools down. Both cooldowns are never
// negative: their setters store max(value, 0).
class CharacterAction : public Core::Component {
public:
    // Designer field: the full cooldown in seconds.
    float _basicCooldown = 0.0f;

    float Cooldown() const { return _basicCooldown; }
    void SetCooldown(float value);
    // Seconds left until the action may run again; 0 when ready.
    float CurrentCooldown() const { return _currentCooldown; }
    void SetCurrentCooldown(float value);

    // Runs Action(user) when CurrentCooldown <= 0; otherwise does nothing.
    void TryAction(Characters::Character& user);
    // During a cooldown: priority -1, false. Otherwise the action's own rule.
    bool AIReadinessCheck(IAiActionContext& ai, int& priority);

    virtual void Action(Characters::Character& user) = 0;
    // The action's readiness rule for bots; priority -1 when it says no.
    virtual bool TryCastActionFromAI(IAiActionContext& ai, int& priority) = 0;

    // The cooldown tick: counts CurrentCooldown down by the frame's scaled time.
    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_basicCooldown", &CharacterAction::_basicCooldown));
    }

private:
    float _currentCooldown = 0.0f;
};

} // namespace Abilities
