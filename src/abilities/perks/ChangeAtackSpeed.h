/*
 * Declares a perk that holds a changer template, the two deltas to put on its copy, and the copy
 * while it is attached.
 */
#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class ChangeCooldown;

// Both actions' cooldowns changed for as long as the perk is on.
class ChangeAtackSpeed : public PercBase {
public:
    // The template to copy; without it, enabling the perk changes nothing.
    Core::Ref<ChangeCooldown> _buff;
    // Read when the perk is enabled; a later change waits for the next enabling.
    float Attack1CooldownDelta = 0.0f;
    float Attack2CooldownDelta = 0.0f;

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("_buff", &ChangeAtackSpeed::_buff),
                            Core::Field("Attack1CooldownDelta", &ChangeAtackSpeed::Attack1CooldownDelta),
                            Core::Field("Attack2CooldownDelta", &ChangeAtackSpeed::Attack2CooldownDelta));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    // The attached copy, kept so that disabling removes this one and not the template.
    Core::Ref<ChangeCooldown> _perc;
};

} // namespace Abilities
