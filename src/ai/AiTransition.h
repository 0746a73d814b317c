#pragma once

#include <string>
#include <vector>

namespace AI {

class AiCondition;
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
    bool CheckConditions(AiInput& ai) const;
    void OnStateEnter(AiInput& ai) const;
    void OnStateExit(AiInput& ai) const;

    std::string ToString() const;

private:
    AiState* _targetState;
    TConditionsMath _conditionsMath;
    std::vector<AiCondition*> _conditions;
};

} // namespace AI
