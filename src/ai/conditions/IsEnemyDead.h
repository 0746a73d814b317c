#pragma once

#include "ai/graph/AiCondition.h"

namespace Characters {
class Character;
}

namespace AI {

// Whether the top agro is no longer alive. No enemy at all counts as a dead enemy.
class IsEnemyDead : public AiCondition {
public:
    // The controller is not kept.
    IsEnemyDead(bool desired, AiInput& /*ai*/) : AiCondition(desired) {}

    std::string ToString() const override { return Describe("Is enemy dead", "Is enemy alive"); }
    bool Check(AiInput& ai) override;

private:
    // Scratch: the top agro found by the last check.
    Characters::Character* c = nullptr;
};

} // namespace AI
