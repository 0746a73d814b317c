/*
 * Looks the top agro up again at each check, so c is read only right after a successful lookup.
 */
#include "ai/conditions/IsEnemyDead.h"

#include "ai/AiInput.h"
#include "characters/Character.h"

namespace AI {

bool IsEnemyDead::Check(AiInput& ai) {
    if (!ai.AgroTable().TopAgroExist(c))
        return Desired();
    // The negation binds before the comparison: (not alive) == Desired.
    return !c->IsAlive() == Desired();
}

} // namespace AI
