#pragma once

#include "progression/LevelSystem.h"

namespace Progression {

// The player character's level system; its presence is what marks a character as the player's.
class PlayerLevelSystem : public LevelSystem {};

} // namespace Progression
