#pragma once

#include "abilities/changers/Shield.h"
#include "platform/core/Connection.h"

namespace Abilities {

// Absorbs health points: every loss is given back up to what is left to absorb, inside the
// health change, so a loss it absorbs completely never kills. An Indestructible shield gives
// back every loss, without using up, while it lasts. A give-back never lifts the health above
// what it was before the hit (a hit past zero health asks for more than the carrier had).
class FixedDamageShield : public Shield {
public:
    // Health points left; drops by the whole loss and may go below 0.
    int AbsorbedDamage = 0;

    int Absorbed() const override { return AbsorbedDamage; }
    void SetAbsorbed(int absorbed) override { AbsorbedDamage = absorbed; }

    std::string ToString() const override { return "FixedDamageShield"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Shield::DesignerFields(),
                            Core::Field("AbsorbedDamage", &FixedDamageShield::AbsorbedDamage));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;

private:
    void OnHealtyChange(int currentHealth, int delta);

    Core::ScopedConnection _healthListener;
    // The carrier's health as the shield last saw it, to know what a hit really took.
    int _lastHealth = 0;
};

} // namespace Abilities
