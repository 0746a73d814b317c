#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class ChangeMaxHealth;

// Maximum health changed for as long as the perk is on.
class ChangeHealth : public PercBase {
public:
    Core::Ref<ChangeMaxHealth> Buff;
    int HealthDelta = 0;

    PercMission Mission() const override { return PercMission::Help; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("Buff", &ChangeHealth::Buff),
                            Core::Field("HealthDelta", &ChangeHealth::HealthDelta));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<ChangeMaxHealth> _perc;
};

} // namespace Abilities
