/*
 * Compares the controller's Visible flag with Desired; no view test happens here.
 */
#include "ai/conditions/IsVisible.h"

#include "ai/AiInput.h"

namespace AI {

bool IsVisible::Check(AiInput& ai) { return (ai.Visible) == Desired(); }

} // namespace AI
