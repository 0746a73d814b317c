/*
 * Publishes one settable network state through the world; the static query asks the registered
 * instance, and the destructor withdraws it only if it is still the registered one.
 */
#include "platform/sdk/Reachability.h"

#include "platform/core/World.h"

namespace SDK {

Reachability::Reachability(Core::World& world, NetworkReachability initial) : _world(&world), _current(initial) {
    world.SetService<Reachability>(this);
}

Reachability::~Reachability() {
    if (_world->GetService<Reachability>() == this)
        _world->SetService<Reachability>(nullptr);
}

Reachability* Reachability::Of(Core::World& world) { return world.GetService<Reachability>(); }

bool Reachability::IsReachable(Core::World& world) {
    const Reachability* reachability = Of(world);
    return !reachability || reachability->IsReachable();
}

} // namespace SDK
