/*
 * Declares a perk that pairs a damage changer template with the amount to put on its copy.
 */
#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class DamageBoost;

// Damage changed for as long as the perk is on.
class ChangeMaxDamage : public PercBase {
public:
    // Without a template, enabling the perk attaches nothing.
    Core::Ref<DamageBoost> Buff;
    // Becomes the copy's Modificator when the perk is enabled.
    int DamageDelta = 0;

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("Buff", &ChangeMaxDamage::Buff),
                            Core::Field("DamageDelta", &ChangeMaxDamage::DamageDelta));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    // The attached copy, which OnPercDisable removes.
    Core::Ref<DamageBoost> _perc;
};

} // namespace Abilities
