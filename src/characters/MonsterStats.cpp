#include "characters/MonsterStats.h"

namespace Characters {} // namespace Characters
