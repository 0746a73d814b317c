#pragma once

#include "characters/actions/PercBase.h"
#include "platform/core/Connection.h"

namespace Abilities {

class AtackAction;
class DOT;
class PercChargedAttack;

// The owner's hits poison: every hit its charged attack (and, if asked, its main attack)
// lands adds one more DOT to the target.
class HitsWithDOT : public PercBase {
public:
    Core::Ref<DOT> _dot;
    // Ticks of each DOT.
    int Duration = 3;
    // Share of the owner's damage dealt per tick, in [0, 1].
    float DamagePerTick = 0.01f;
    bool ApplyDotToDefaultAttack = false;

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("_dot", &HitsWithDOT::_dot),
                            Core::Field("Duration", &HitsWithDOT::Duration),
                            Core::Field("DamagePerTick", &HitsWithDOT::DamagePerTick),
                            Core::Field("ApplyDotToDefaultAttack", &HitsWithDOT::ApplyDotToDefaultAttack));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    void OnHitTarget(Characters::Character& target);

    Core::ScopedConnection _atack1Listener;
    Core::ScopedConnection _attack2Listener;
};

} // namespace Abilities
