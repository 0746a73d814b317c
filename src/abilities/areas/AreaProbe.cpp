/*
 * Answers whether an object is inside a tagged area by querying the physics world afresh on each
 * call, keeping no record of entries and exits.
 */
#include "abilities/areas/AreaProbe.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Abilities {

bool StandsInArea(const Core::Component& probe, const std::string& tag, float radius) {
    Physics::PhysicsWorld* physics = Physics::PhysicsWorld::Of(probe.GetWorld());
    if (!physics)
        return false;
    // Areas built by MakeAreaTemplate are trigger colliders, so the query has to include triggers
    // or it would miss them.
    for (Physics::Collider* collider :
         physics->OverlapSphere(probe.GetTransform().Position(), radius, Physics::LayerMask::Everything(),
                                Physics::QueryTriggerInteraction::Collide))
        if (collider->CompareTag(tag))
            return true;
    return false;
}

} // namespace Abilities
