#pragma once

#include "ai/AiTransition.h"

#include <string>
#include <vector>

namespace AI {

class AiAction;
class AiInput;

// One state of a bot's graph: actions that run while it is active and transitions that leave
// it, both in the order they were added. Actions are owned by the bot controller and may be
// shared between states.
class AiState {
public:
    // Kept for designers' reference; no state stores it and the machine never reads it.
    enum class StateType { Idle = 0, Chase = 1, MeeleAttack = 2 };

    // The capacities only size the lists up front; more entries may be added.
    AiState(std::string name, int actionsCapacity, int transitionsCapacity);

    // A debugging aid that the AI itself never writes.
    std::string LastTransitionCheckMask;

    void AddAction(AiAction& action);
    void AddTransition(AiTransition transition);

    const std::vector<AiAction*>& Actions() const { return _actionsList; }
    const std::vector<AiTransition>& Transitions() const { return _transitionsList; }

    // Every condition of every transition first, then every action, each in list order.
    void OnStateEnter(AiInput& ai);
    void OnStateExit(AiInput& ai);
    // The first transition that holds switches the state and ends the tick (no action runs);
    // otherwise every action gets OnState.
    void OnState(AiInput& ai);

    const std::string& ToString() const { return _stateName; }

private:
    std::string _stateName;
    std::vector<AiAction*> _actionsList;
    std::vector<AiTransition> _transitionsList;
};

} // namespace AI
