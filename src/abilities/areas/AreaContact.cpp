/*
 * Decides who may receive an area's debuff; ApplyAreaDebuff calls it on each contact and attaches
 * nothing when it returns null.
 */
#include "abilities/areas/AreaContact.h"

#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Abilities {

Characters::Character* AreaDebuffTarget(Physics::Collider& intruder, const Characters::Character* user,
                                        const StatsChanger& debuff) {
    if (!user || !intruder.IsAlive())
        return nullptr;
    auto* target = intruder.GetGameObject().GetComponent<Characters::Character>();
    if (!target || !target->IsEnemy(user->CommandID()))
        return nullptr;
    // The hash code stands for the kind of debuff, so a second area of the same kind adds nothing
    // while the first debuff is still listed.
    const int kind = debuff.GetHashCode();
    for (const auto& changer : target->ChangersList)
        if (const StatsChanger* live = changer.Get(); live && live->GetHashCode() == kind)
            return nullptr;
    return target;
}

} // namespace Abilities
