/*
 * Drives one node of the behaviour graph by handing each event on to its transitions and actions.
 * Enter and exit reach the transitions before the actions. A tick polls the transitions in the
 * order added, and the actions run only when none of them fires.
 */
#include "ai/AiState.h"

#include "ai/AiAction.h"
#include "ai/AiInput.h"

namespace AI {

AiState::AiState(std::string name, int actionsCapacity, int transitionsCapacity) : _stateName(std::move(name)) {
    // A negative capacity must not reach the cast: -1 would become the largest size_t and reserve
    // would throw.
    _actionsList.reserve(static_cast<size_t>(actionsCapacity > 0 ? actionsCapacity : 0));
    _transitionsList.reserve(static_cast<size_t>(transitionsCapacity > 0 ? transitionsCapacity : 0));
}

void AiState::AddAction(AiAction& action) { _actionsList.push_back(&action); }

void AiState::AddTransition(AiTransition transition) { _transitionsList.push_back(std::move(transition)); }

void AiState::OnStateEnter(AiInput& ai) {
    for (const AiTransition& transition : _transitionsList)
        transition.OnStateEnter(ai);
    for (AiAction* action : _actionsList)
        action->OnStateEnter(ai);
}

void AiState::OnStateExit(AiInput& ai) {
    for (const AiTransition& transition : _transitionsList)
        transition.OnStateExit(ai);
    for (AiAction* action : _actionsList)
        action->OnStateExit(ai);
}

void AiState::OnState(AiInput& ai) {
    // The lists never change once built, so indexing stays valid through a switch.
    for (const AiTransition& transition : _transitionsList) {
        if (transition.CheckConditions(ai)) {
            // The actions are skipped after a switch because they would still act for the state
            // being left.
            ai.SwitchState(transition.TargetState());
            return;
        }
    }
    for (AiAction* action : _actionsList)
        action->OnState(ai);
}

} // namespace AI
