#pragma once

#include "characters/actions/StatsChanger.h"

namespace Physics {
class Collider;
}

namespace Abilities {

// The character an area's debuff may go to: the intruder's character, if it is an enemy of the
// area's user and carries no debuff of that kind yet (one of a kind at a time). Null otherwise.
Characters::Character* AreaDebuffTarget(Physics::Collider& intruder, const Characters::Character* user,
                                        const StatsChanger& debuff);

// Applies the area contact rule: attaches the debuff with the initialiser when the intruder
// may take it.
template <typename T, typename Init>
void ApplyAreaDebuff(Physics::Collider& intruder, const Characters::Character* user, const T* debuff, Init&& init) {
    if (!debuff)
        return;
    if (Characters::Character* target = AreaDebuffTarget(intruder, user, *debuff))
        StatsChanger::BuffToCharacter(*debuff, *target, std::forward<Init>(init));
}

} // namespace Abilities
