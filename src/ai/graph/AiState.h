#pragma once

#include "ai/graph/AiTransition.h"

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <vector>

namespace AI {

class AiAction;
class AiInput;

// One state of a bot's graph: actions that run while it is active and transitions that leave
// it, both in the order they were added. Actions are owned by the bot controller and may be
// shared between states.
//
// A tick reads the transitions, their conditions and the actions, so they sit in three flat
// lists (every transition's conditions one run of the same list) taken from the given memory:
// the controller passes its graph's block, so one bot's graph stays on a few cache lines.
class AiState {
public:
    // Kept for designers' reference; no state stores it and the machine never reads it.
    enum class StateType { Idle = 0, Chase = 1, MeeleAttack = 2 };

    // The capacities only size the lists up front; more entries may be added.
    AiState(std::string name, int actionsCapacity, int transitionsCapacity,
            std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    void AddAction(AiAction& action);
    // Throws once the state would hold more than 65,535 conditions.
    void AddTransition(const AiTransition& transition);

    std::span<AiAction* const> Actions() const { return _actionsList; }
    int TransitionCount() const { return static_cast<int>(_transitions.size()); }

    // Every condition of every transition first, then every action, each in list order.
    void OnStateEnter(AiInput& ai);
    void OnStateExit(AiInput& ai);
    // The first transition that holds switches the state and ends the tick (no action runs);
    // otherwise every action gets OnState.
    void OnState(AiInput& ai);

    const std::string& ToString() const { return _stateName; }

    // A debugging aid that the AI itself never writes.
    std::string LastTransitionCheckMask;

private:
    // Sixteen bytes, so a state's transitions take a line or two.
    struct Transition {
        AiState* Target;
        AiTransition::TConditionsMath Math;
        std::uint16_t First;
        std::uint16_t Count;
    };

    std::pmr::vector<Transition> _transitions;
    std::pmr::vector<AiCondition*> _conditions;
    std::pmr::vector<AiAction*> _actionsList;
    std::string _stateName;
};

} // namespace AI
