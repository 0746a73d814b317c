#include "ai/graph/AiState.h"

#include "ai/AiInput.h"
#include "ai/graph/AiAction.h"
#include "ai/graph/AiCondition.h"

#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace AI {

namespace {

size_t Capacity(int wanted) { return static_cast<size_t>(wanted > 0 ? wanted : 0); }

} // namespace

AiState::AiState(std::string name, int actionsCapacity, int transitionsCapacity, std::pmr::memory_resource* memory)
    : _transitions(memory), _conditions(memory), _actionsList(memory), _stateName(std::move(name)) {
    _actionsList.reserve(Capacity(actionsCapacity));
    _transitions.reserve(Capacity(transitionsCapacity));
    // Transitions test one to five conditions, mostly one or two.
    _conditions.reserve(3 * Capacity(transitionsCapacity));
}

void AiState::AddAction(AiAction& action) { _actionsList.push_back(&action); }

void AiState::AddTransition(const AiTransition& transition) {
    const auto& conditions = transition.Conditions();
    const size_t first = _conditions.size();
    if (first + conditions.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error(fmt::format("State {0} cannot take more than {1} conditions", _stateName,
                                            std::numeric_limits<std::uint16_t>::max()));
    _transitions.push_back({&transition.TargetState(), transition.ConditionsMath(), static_cast<std::uint16_t>(first),
                            static_cast<std::uint16_t>(conditions.size())});
    _conditions.insert(_conditions.end(), conditions.begin(), conditions.end());
}

// The conditions list holds every transition's run in transition order, so one pass over it
// visits them as the transitions would.
void AiState::OnStateEnter(AiInput& ai) {
    for (AiCondition* condition : _conditions)
        condition->OnStateEnter(ai);
    for (AiAction* action : _actionsList)
        action->OnStateEnter(ai);
}

void AiState::OnStateExit(AiInput& ai) {
    for (AiCondition* condition : _conditions)
        condition->OnStateExit(ai);
    for (AiAction* action : _actionsList)
        action->OnStateExit(ai);
}

void AiState::OnState(AiInput& ai) {
    // The lists never change once built, so indexing stays valid through a switch.
    AiCondition* const* conditions = _conditions.data();
    for (const Transition& transition : _transitions) {
        if (AiTransition::Holds(transition.Math, {conditions + transition.First, transition.Count}, ai)) {
            ai.SwitchState(*transition.Target);
            return;
        }
    }
    for (AiAction* action : _actionsList)
        action->OnState(ai);
}

} // namespace AI
