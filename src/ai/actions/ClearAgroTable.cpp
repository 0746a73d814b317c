/*
 * Clears the threat table from one of the three state hooks, the one that matches the call time
 * fixed at construction.
 */
#include "ai/actions/ClearAgroTable.h"

#include "ai/AiInput.h"

namespace AI {

void ClearAgroTable::OnStateEnter(AiInput& ai) {
    if (_callTime == CallTime::OnEnterState)
        Perform(ai);
}

void ClearAgroTable::OnState(AiInput& ai) {
    if (_callTime == CallTime::OnState)
        Perform(ai);
}

void ClearAgroTable::OnStateExit(AiInput& ai) {
    if (_callTime == CallTime::OnExitState)
        Perform(ai);
}

void ClearAgroTable::Perform(AiInput& ai) {
    // A bot may have no threat table; there is then nothing to clear.
    if (ai.HasAgroTable())
        ai.AgroTable().Clear();
}

} // namespace AI
