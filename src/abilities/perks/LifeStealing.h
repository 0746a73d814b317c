#pragma once

#include "characters/actions/PercBase.h"
#include "platform/core/Connection.h"

namespace Abilities {

class AtackAction;

// The owner heals a share of its own damage on every hit of its main attack, whatever the
// target really lost.
class LifeStealing : public PercBase {
public:
    // Share of the owner's damage healed per hit, in [0, 1].
    float StealPercent = 0.1f;

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("StealPercent", &LifeStealing::StealPercent));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    void OnHitTarget();

    Core::ScopedConnection _atack1Listener;
};

} // namespace Abilities
