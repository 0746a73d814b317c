/*
 * Decides whether a state is left, by polling a list of conditions until the outcome is settled.
 * Enter and exit go to the whole list, so a condition that polling stops short of still gets both
 * calls. The target state is held by address and must outlive the transition's use.
 */
#include "ai/AiTransition.h"

#include "ai/AiCondition.h"
#include "ai/AiState.h"

#include <fmt/format.h>

namespace AI {

AiTransition::AiTransition(AiState& targetState, TConditionsMath conditionsMath, std::vector<AiCondition*> conditions)
    : _targetState(&targetState), _conditionsMath(conditionsMath), _conditions(std::move(conditions)) {}

bool AiTransition::CheckConditions(AiInput& ai) const {
    if (_conditionsMath == TConditionsMath::And) {
        for (AiCondition* condition : _conditions)
            if (!condition->Check(ai))
                return false;
        return true;
    }
    // With results false, true, true the second call settles it and the third condition is not
    // polled.
    for (AiCondition* condition : _conditions)
        if (condition->Check(ai))
            return true;
    return false;
}

void AiTransition::OnStateEnter(AiInput& ai) const {
    for (AiCondition* condition : _conditions)
        condition->OnStateEnter(ai);
}

void AiTransition::OnStateExit(AiInput& ai) const {
    for (AiCondition* condition : _conditions)
        condition->OnStateExit(ai);
}

std::string AiTransition::ToString() const {
    return fmt::format("Transition to [{0}], Math[{1}]", _targetState->ToString(),
                       _conditionsMath == TConditionsMath::And ? "And" : "Or");
}

} // namespace AI
