/*
 * Answers with the desired flag itself, without looking at the controller.
 */
#include "ai/AlwaysTrue.h"

namespace AI {

bool AlwaysTrue::Check(AiInput&) { return Desired(); }

} // namespace AI
