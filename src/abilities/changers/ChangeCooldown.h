#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// Shorter (negative deltas) or longer full cooldowns of both actions while attached; a running
// cooldown is left alone.
class ChangeCooldown : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    float Attack1CooldownDelta = 0.0f;
    float Attack2CooldownDelta = 0.0f;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "ChangeCooldown"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || Second > 0; }

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override { --Second; }

private:
    void Shift(float sign);
};

} // namespace Abilities
