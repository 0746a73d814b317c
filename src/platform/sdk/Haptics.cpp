/*
 * Keeps an on/off state and two counters, and serves as a world service through a pointer to a
 * world that must outlive it.
 */
#include "platform/sdk/Haptics.h"

#include "platform/core/World.h"

namespace SDK {

Haptics::Haptics(Core::World& world, bool enabled) : _world(&world), _enabled(enabled) {
    world.SetService<Haptics>(this);
}

Haptics::~Haptics() {
    // A later instance may hold the service by now and must stay registered.
    if (_world->GetService<Haptics>() == this)
        _world->SetService<Haptics>(nullptr);
}

Haptics* Haptics::Of(Core::World& world) { return world.GetService<Haptics>(); }

void Haptics::SetEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    ++_switchCount;
}

void Haptics::Vibrate() {
    if (_enabled)
        ++_vibrationCount;
}

} // namespace SDK
