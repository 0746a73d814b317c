#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

// A shorter monster-ability cooldown while on: a share of it is taken off, and given back
// when the perk is switched off.
class Reload : public PercBase {
public:
    // Share of the cooldown taken off, in [0, 1].
    float Attack2CooldownReloadPercent = 0.0f;
    // Seconds taken off at the last enable.
    float ReducedCooldown = 0.0f;

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(),
                            Core::Field("Attack2CooldownReloadPercent", &Reload::Attack2CooldownReloadPercent));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;
};

} // namespace Abilities
