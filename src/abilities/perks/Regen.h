#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class PercentHealing;

// Healing over time in proportion to maximum health, for as long as the perk is on (Endless)
// or for a few ticks after it is switched on.
class Regen : public PercBase {
public:
    Core::Ref<PercentHealing> _healing;
    bool Endless = false;
    // Ticks of healing.
    int HealEffectDuration = 3;
    // Share of maximum health per tick, in [0, 1].
    float HealPerTick = 0.01f;

    PercMission Mission() const override { return PercMission::Help; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("_healing", &Regen::_healing),
                            Core::Field("Endless", &Regen::Endless),
                            Core::Field("HealEffectDuration", &Regen::HealEffectDuration),
                            Core::Field("HealPerTick", &Regen::HealPerTick));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<PercentHealing> _perc;
};

} // namespace Abilities
