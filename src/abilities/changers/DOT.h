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

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override;
};

} // namespace Abilities
