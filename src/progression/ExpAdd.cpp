/*
 * Looks up the level system at each call and gives it the fixed amount; without one, the press
 * only logs a warning.
 */
#include "progression/ExpAdd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/LevelSystem.h"

namespace Progression {

void ExpAdd::AddExp() {
    if (LevelSystem* levels = GetComponent<LevelSystem>())
        levels->AddExp(_expAddCount);
    else
        Core::Log::Warning("'{}' has no level system to add experience to", GetGameObject().Name());
}

} // namespace Progression
