/*
 * Swaps the bot's active point for a randomly drawn one; without scene info the old point stays.
 */
#include "ai/actions/FindNewTask.h"

#include "ai/AiInput.h"
#include "ai/senses/SceneInfo.h"

namespace AI {

void FindNewTask::OnStateEnter(AiInput& ai) {
    AI::SceneInfo* info = ai.SceneInfo;
    if (!info)
        return;
    // Removed before the draw, so the old entry is no longer a candidate.
    if (_removeOldTask)
        info->RemovePOI(ai.ActivePOI());
    ai.SetActivePOI(info->GetRandomPointOfInterest(ai.GetWorld()));
}

} // namespace AI
