#pragma once

#include "characters/Character.h"

namespace Characters {

// The player's kind of character; it behaves exactly as Character.
class PlayableCharacter : public Character {};

} // namespace Characters
