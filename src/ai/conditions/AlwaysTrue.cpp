/*
 * The predicate is constantly true, so comparing it with Desired leaves Desired itself.
 */
#include "ai/conditions/AlwaysTrue.h"

namespace AI {

bool AlwaysTrue::Check(AiInput&) { return Desired(); }

} // namespace AI
