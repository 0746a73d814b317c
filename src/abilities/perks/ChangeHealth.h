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
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<ChangeMaxHealth> _perc;
};

} // namespace Abilities
