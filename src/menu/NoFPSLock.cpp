/*
 * Applies the fixed target of 50 frames per second once, at start.
 */
#include "menu/NoFPSLock.h"

#include "platform/core/World.h"

namespace Menu {

void NoFPSLock::Start() { GetWorld().GetTime().SetTargetFrameRate(TargetFrameRate); }

} // namespace Menu
