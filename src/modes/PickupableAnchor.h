#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "util/Bag.h"

namespace Core {
class GameObject;
}

namespace Modes {

// A place where the pickup spawner piles a heap of pickups drawn from the anchor's bag.
class PickupableAnchor : public Core::Component {
public:
    // Designer fields.
    // Pickup templates by weight.
    Utility::Bag<Core::Ref<const Core::GameObject>> _possibleBuffs;
    // The anchor's own heap size and radius replace the spawner's where set.
    bool _overrideWithOwnCount = false;
    int _ownCount = 1;
    bool _overrideWithOwnRadius = false;
    int _ownRadius = 1;

    Core::Vector3 Position() const;
    // count pickups from the bag, scattered within radius on the ground (y = 0) around the
    // anchor, as its children; heaps do not look at the grid.
    void Spawn(int count, float radius);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_possibleBuffs", &PickupableAnchor::_possibleBuffs),
                            Core::Field("_overrideWithOwnCount", &PickupableAnchor::_overrideWithOwnCount),
                            Core::Field("_ownCount", &PickupableAnchor::_ownCount),
                            Core::Field("_overrideWithOwnRadius", &PickupableAnchor::_overrideWithOwnRadius),
                            Core::Field("_ownRadius", &PickupableAnchor::_ownRadius));
    }
};

} // namespace Modes
