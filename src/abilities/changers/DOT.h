#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// Damage over time: LifeTime hits of DamagePerTick, the first at attaching, one a second. An
// Endless one hits every second until something removes it. A carrier that dies takes no
// further hits, and a counted one then leaves.
class DOT : public StatsChanger {
public:
    bool Endless = false;
    // Ticks left.
    int LifeTime = 0;
    int DamagePerTick = 0;
    Core::Ref<Characters::Character> Sender;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "DOT"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || LifeTime > 0; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Endless", &DOT::Endless), Core::Field("LifeTime", &DOT::LifeTime),
                            Core::Field("DamagePerTick", &DOT::DamagePerTick), Core::Field("Sender", &DOT::Sender),
                            Core::Field("_fx", &DOT::_fx));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override;
};

} // namespace Abilities
