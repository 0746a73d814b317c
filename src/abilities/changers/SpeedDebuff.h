#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// Slower movement: the speed divided by, or lowered by, Modificator while attached.
class SpeedDebuff : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    bool Devide = false;
    int Modificator = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "SpeedDebuff"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || Second > 0; }

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override { --Second; }
};

} // namespace Abilities
