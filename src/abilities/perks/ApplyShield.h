#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class FixedAttackShield;
class FixedDamageShield;

// A shield for as long as the perk is on: the hit shield when its template is set, else the
// damage shield.
class ApplyShield : public PercBase {
public:
    Core::Ref<Abilities::FixedAttackShield> FixedAttackShield;
    Core::Ref<Abilities::FixedDamageShield> FixedDamageShield;
    bool Endless = false;
    int Second = 0;
    bool Indestructible = false;
    // Hits (hit shield) or health points (damage shield).
    int Absorbed = 0;

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(),
                            Core::Field("FixedAttackShield", &ApplyShield::FixedAttackShield),
                            Core::Field("FixedDamageShield", &ApplyShield::FixedDamageShield),
                            Core::Field("Endless", &ApplyShield::Endless), Core::Field("Second", &ApplyShield::Second),
                            Core::Field("Indestructible", &ApplyShield::Indestructible),
                            Core::Field("Absorbed", &ApplyShield::Absorbed));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<Abilities::FixedAttackShield> _faShield;
    Core::Ref<Abilities::FixedDamageShield> _fdShield;
};

} // namespace Abilities
