/*
 * Ties a collider's enabled state to its membership in the world's PhysicsWorld, with
 * _physicsWorld telling whether there is a registration to undo; layer and tag are read from the
 * game object on each call.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace Physics {

Collider::~Collider() {
    // Normally gone in OnDisable; a collider freed while still listed must not dangle there.
    if (_physicsWorld)
        _physicsWorld->Unregister(*this, false);
}

bool Collider::IsDynamic() const {
    // The two flags are tested first, so the parent search runs only when neither is set.
    return _dynamic || _controller || GetComponentInParent<CharacterController>() != nullptr;
}

int Collider::Layer() const { return GetGameObject().Layer(); }

const std::string& Collider::Tag() const { return GetGameObject().Tag(); }

void Collider::OnEnable() {
    if (_physicsWorld)
        return;
    PhysicsWorld* world = PhysicsWorld::Of(GetWorld());
    if (!world) {
        // Without registration _physicsWorld stays null, so OnDisable and the destructor then do
        // nothing.
        Core::Log::Warning("Collider on '{}' is not simulated: the world has no physics world", Name());
        return;
    }
    world->Register(*this);
}

void Collider::OnDisable() {
    if (_physicsWorld)
        _physicsWorld->Unregister(*this, true);
}

} // namespace Physics
