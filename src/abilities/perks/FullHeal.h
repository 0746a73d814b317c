#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class Healing;

// A one-time heal of a share of maximum health each time it is switched on; it switches
// itself off again at once, so it can be given again.
class FullHeal : public PercBase {
public:
    Core::Ref<Healing> _healing;
    // Share of maximum health, in [0, 1].
    float HealPercent = 0.5f;

    PercMission Mission() const override { return PercMission::Help; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("_healing", &FullHeal::_healing),
                            Core::Field("HealPercent", &FullHeal::HealPercent));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override {}
};

} // namespace Abilities
