#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class SpeedBoost;

// Speed changed (multiplied or raised) for as long as the perk is on.
class ChangeMoveSpeed : public PercBase {
public:
    Core::Ref<SpeedBoost> Buff;
    bool MultiplyOnDelta = false;
    int MoveSpeedDelta = 0;

    PercMission Mission() const override { return PercMission::Help; }
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<SpeedBoost> _perc;
};

} // namespace Abilities
