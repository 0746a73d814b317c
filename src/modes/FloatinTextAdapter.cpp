/*
 * Routes floating numbers to one spawner per world: Awake puts the adapter in the world's slot,
 * replacing an earlier one, and the static Spawn reads that slot on each call.
 */
#include "modes/FloatinTextAdapter.h"

#include "platform/core/LiveInstance.h"

namespace Menu {

FloatinTextAdapter* FloatinTextAdapter::Instance(Core::World& world) {
    return Core::LiveInstance<FloatinTextAdapter>::Of(world);
}

void FloatinTextAdapter::Spawn(Core::World& world, const std::string& value, const Core::Vector3& pos) {
    FloatinTextAdapter* adapter = Instance(world);
    if (!adapter || !adapter->spawner)
        return;
    adapter->spawner->Spawn(value, pos, Direction, 1.0f);
}

void FloatinTextAdapter::Awake() { Core::LiveInstance<FloatinTextAdapter>::Slot(GetWorld()) = this; }

} // namespace Menu
