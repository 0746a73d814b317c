/*
 * Builds a transition that points at a target state it does not own, and describes it, for example
 * as "Transition to [Chase], Math[And]" for a state named Chase.
 */
#include "ai/graph/AiTransition.h"

#include "ai/graph/AiState.h"

#include <fmt/format.h>

namespace AI {

AiTransition::AiTransition(AiState& targetState, TConditionsMath conditionsMath, std::vector<AiCondition*> conditions)
    : _targetState(&targetState), _conditionsMath(conditionsMath), _conditions(std::move(conditions)) {}

std::string AiTransition::ToString() const {
    return fmt::format("Transition to [{0}], Math[{1}]", _targetState->ToString(),
                       _conditionsMath == TConditionsMath::And ? "And" : "Or");
}

} // namespace AI
