#pragma once

#include "characters/actions/StatsChanger.h"
#include "platform/core/Connection.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// Absorbs health points: every loss is given back up to what is left to absorb, inside the
// health change, so a loss it absorbs completely never kills. An Indestructible shield gives
// back every loss, without using up, while it lasts. A give-back never lifts the health above
// what it was before the hit (a hit past zero health asks for more than the carrier had).
class FixedDamageShield : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    bool Indestructible = false;
    // Health points left; drops by the whole loss and may go below 0.
    int AbsorbedDamage = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "FixedDamageShield"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return (Endless || Second > 0) && (Indestructible || AbsorbedDamage > 0); }

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override { --Second; }

private:
    void OnHealtyChange(int currentHealth, int delta);

    Core::ScopedConnection _healthListener;
    // The carrier's health as the shield last saw it, to know what a hit really took.
    int _lastHealth = 0;
};

} // namespace Abilities
