/*
 * Piles a heap of randomly drawn pickups around the anchor, letting the anchor's own count and
 * radius win over the caller's.
 */
#include "modes/PickupableAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Modes {

Core::Vector3 PickupableAnchor::Position() const { return GetTransform().Position(); }

void PickupableAnchor::Spawn(int count, float radius) {
    if (_overrideWithOwnCount)
        count = _ownCount;
    if (_overrideWithOwnRadius)
        radius = static_cast<float>(_ownRadius);
    Core::World& world = GetWorld();
    const Core::Vector3 at = Position();
    for (int i = 0; i < count; ++i) {
        // Only x and z of the draw are used. An anchor at (10, 2, 5) with radius 4 and a draw of
        // (0.5, y, -0.25) puts the pickup at (12, 0, 4).
        const Core::Vector3 p = world.GetRandom().InsideUnitSphere();
        // An empty bag has logged its error already; that heap place stays empty.
        const std::optional<Core::Ref<const Core::GameObject>> drawn = _possibleBuffs.GetRandom(world.GetRandom());
        const Core::GameObject* original = drawn ? drawn->Get() : nullptr;
        if (!original)
            continue;
        world.Instantiate(*original, {at.x + radius * p.x, 0.0f, at.z + radius * p.z}, Core::Quaternion::Identity(),
                          &GetGameObject());
    }
}

} // namespace Modes
