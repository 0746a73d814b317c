#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// A heal per tick in proportion to maximum health (at least 1), shown as floating text; a
// tick at full health heals nothing but still counts.
class PercentHealing : public StatsChanger {
public:
    bool Endless = false;
    // Ticks left.
    int LifeTime = 0;
    // Fraction of maximum health, in [0, 1].
    float HealPerTickPercent = 0.0f;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "PercentHealing"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || LifeTime > 0; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Endless", &PercentHealing::Endless),
                            Core::Field("LifeTime", &PercentHealing::LifeTime),
                            Core::Field("HealPerTickPercent", &PercentHealing::HealPerTickPercent),
                            Core::Field("_fx", &PercentHealing::_fx));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override;
};

} // namespace Abilities
