#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// More (or, with a negative Modificator, less) damage while attached.
class DamageBoost : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    int Modificator = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "DamageBoost"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || Second > 0; }

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override { --Second; }
};

} // namespace Abilities
