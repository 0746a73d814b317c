#pragma once

#include "characters/actions/StatsChanger.h"

namespace Core {
class GameObject;
}
namespace Media {
class ParticleEffect;
}

namespace Abilities {

// Faster movement: the speed multiplied by, or raised by, Modificator while attached.
class SpeedBoost : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    bool Multiply = false;
    int Modificator = 0;
    Core::Ref<Media::ParticleEffect> _fx;
    // An effect object switched on with the boost and turned with the carrier's body.
    Core::Ref<Core::GameObject> _bodyConnectedFx;

    std::string ToString() const override { return "SpeedBoost"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || Second > 0; }

    void LateUpdate() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override { --Second; }

private:
    void FollowBody();
};

} // namespace Abilities
