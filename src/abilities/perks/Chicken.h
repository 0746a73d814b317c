#pragma once

#include "characters/actions/PercBase.h"
#include "platform/core/Connection.h"

namespace Abilities {

class SpeedBoost;

// A short sprint whenever the owner is hurt and still alive, unless it already carries any
// speed boost (from whatever source).
class Chicken : public PercBase {
public:
    Core::Ref<Abilities::SpeedBoost> SpeedBoost;
    int BoostDuration = 3;
    float BoostModificator = 2.0f;

    PercMission Mission() const override { return PercMission::None; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("SpeedBoost", &Chicken::SpeedBoost),
                            Core::Field("BoostDuration", &Chicken::BoostDuration),
                            Core::Field("BoostModificator", &Chicken::BoostModificator));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    void OnHealtyChange(int currentHealth, int delta);
    bool HasSpeedBoost() const;

    Core::ScopedConnection _healthListener;
};

} // namespace Abilities
