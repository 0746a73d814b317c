#pragma once

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Core {

// The one live T of a world (its ad manager, its reward handler, its loader), held as a world
// service, so a second world in the process has its own:
//   Core::LiveInstance<AdsWork>::Slot(world) = this;
template <typename T> struct LiveInstance {
    Ref<T> Live;

    static Ref<T>& Slot(World& world) { return world.Service<LiveInstance<T>>().Live; }
    static T* Of(World& world) { return Slot(world).Get(); }
};

} // namespace Core
