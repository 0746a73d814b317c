/*
 * Declares a perk that pairs a speed changer template with an amount and the way to apply it.
 */
#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class SpeedBoost;

// Speed changed (multiplied or raised) for as long as the perk is on.
class ChangeMoveSpeed : public PercBase {
public:
    Core::Ref<SpeedBoost> Buff;
    // Decides whether MoveSpeedDelta multiplies the speed or is added to it.
    bool MultiplyOnDelta = false;
    // Copied into the changer when the perk is enabled, so later edits wait for the next enabling.
    int MoveSpeedDelta = 0;

    PercMission Mission() const override { return PercMission::Help; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("Buff", &ChangeMoveSpeed::Buff),
                            Core::Field("MultiplyOnDelta", &ChangeMoveSpeed::MultiplyOnDelta),
                            Core::Field("MoveSpeedDelta", &ChangeMoveSpeed::MoveSpeedDelta));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    // The attached copy, which OnPercDisable removes.
    Core::Ref<SpeedBoost> _perc;
};

} // namespace Abilities
