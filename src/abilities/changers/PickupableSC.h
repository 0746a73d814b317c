#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Abilities {

class StatsChanger;

// A pickup lying on the map: the first character (any side) whose collider enters the
// object's trigger volume gets a copy of the controlled changer, and the pickup is gone.
class PickupableSC : public Core::Component {
public:
    // The changer template this pickup gives; the pickup spawner sets it on generic pickups.
    Core::Ref<StatsChanger> _controlledSC;
    static constexpr const char* DefaultPickupSound = "sfx/pickup";

    // Played on the taker's audio source (the pickup itself is gone at once).
    std::string _pickupSound = DefaultPickupSound;

    void SetSC(StatsChanger* sc) { _controlledSC = sc; }
    StatsChanger* ControlledSC() const { return _controlledSC.Get(); }

    void OnTriggerEnter(Physics::Collider& other) override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_controlledSC", &PickupableSC::_controlledSC),
                            Core::Field("_pickupSound", &PickupableSC::_pickupSound));
    }
};

} // namespace Abilities
