#pragma once

#include "ai/graph/AiCondition.h"

#include <span>
#include <string>
#include <vector>

namespace AI {

class AiInput;
class AiState;

// Leaves a state for TargetState when its conditions, combined by ConditionsMath, hold.
// The conditions are owned by the bot controller; a transition only lists them.
class AiTransition {
public:
    enum class TConditionsMath { Or = 0, And = 1 };

    AiTransition(AiState& targetState, TConditionsMath conditionsMath, std::vector<AiCondition*> conditions);

    AiState& TargetState() const { return *_targetState; }
    TConditionsMath ConditionsMath() const { return _conditionsMath; }
    const std::vector<AiCondition*>& Conditions() const { return _conditions; }

    // And stops at the first false (empty: true); Or stops at the first true (empty: false).
    // Conditions after the deciding one are not called, which matters to counting conditions.
    bool CheckConditions(AiInput& ai) const { return Holds(_conditionsMath, _conditions, ai); }
    // The same rule over any list, for states that keep their conditions in one block.
    static bool Holds(TConditionsMath math, std::span<AiCondition* const> conditions, AiInput& ai) {
        if (math == TConditionsMath::And) {
            for (AiCondition* condition : conditions)
                if (!condition->Check(ai))
                    return false;
            return true;
        }
        for (AiCondition* condition : conditions)
            if (condition->Check(ai))
                return true;
        return false;
    }

    std::string ToString() const;

private:
    AiState* _targetState;
    TConditionsMath _conditionsMath;
    std::vector<AiCondition*> _conditions;
};

} // namespace AI
