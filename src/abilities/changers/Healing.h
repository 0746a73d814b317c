#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// A fixed heal per tick, LifeTime times, the first at attaching; an Endless one heals every
// second until something removes it. No floating text: it is a steady trickle.
class Healing : public StatsChanger {
public:
    bool Endless = false;
    // Ticks left.
    int LifeTime = 0;
    int HealPerTick = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "Healing"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || LifeTime > 0; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Endless", &Healing::Endless), Core::Field("LifeTime", &Healing::LifeTime),
                            Core::Field("HealPerTick", &Healing::HealPerTick), Core::Field("_fx", &Healing::_fx));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override;
};

} // namespace Abilities
