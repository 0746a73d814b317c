#pragma once

#include "ai/graph/AiAction.h"

namespace AI {

// On entry, gives the bot a random point of its scene info as its new active point, after
// optionally taking the old one out of the list.
class FindNewTask : public AiAction {
public:
    explicit FindNewTask(bool removeOldTask) : _removeOldTask(removeOldTask) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& /*ai*/) override {}

private:
    bool _removeOldTask;
};

} // namespace AI
