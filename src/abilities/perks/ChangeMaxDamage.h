#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class DamageBoost;

// Damage changed for as long as the perk is on.
class ChangeMaxDamage : public PercBase {
public:
    Core::Ref<DamageBoost> Buff;
    int DamageDelta = 0;

    PercMission Mission() const override { return PercMission::Attack; }
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<DamageBoost> _perc;
};

} // namespace Abilities
