#pragma once

#include "characters/actions/StatsChanger.h"
#include "platform/core/Connection.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// Invulnerability for a number of hits or seconds. Every accepted hit, direct or indirect,
// uses one up (unless Indestructible); the shield leaves at the tick after the last one.
class FixedAttackShield : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    bool Indestructible = false;
    // Hits left.
    int AbsorbedAttack = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "FixedAttackShield"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return (Endless || Second > 0) && (Indestructible || AbsorbedAttack > 0); }

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override { --Second; }

private:
    void OnHit();

    Core::ScopedConnection _hitListener;
};

} // namespace Abilities
