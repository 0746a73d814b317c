#pragma once

#include "characters/actions/PercBase.h"

namespace Core {
class Transform;
}
namespace Physics {
class Collider;
}

namespace Abilities {

class Disabler;
class SlowingDot;

// A perk that drops one patch of thorns at the owner, turned to its heading, each time it is
// switched on; enemies stepping in are slowed and hurt while they stand in thorns. Switched
// off early, the thorns come back to the owner and follow it until their timer ends.
class CastThorns : public PercBase {
public:
    // The thorns area; it or a child carries the Trigger.
    Core::Ref<Disabler> ThornsFX;
    Core::Ref<SlowingDot> ThornsDebuff;
    float SpeedDevider = 1.0f;
    // Share of the owner's damage dealt per tick, in [0, 1].
    float DamagePerTick = 0.01f;

    PercMission Mission() const override { return PercMission::Attack; }
    Disabler* ThornsInstance() const { return _thornsInstance.Get(); }

    void OnThornsTriggered(Physics::Collider& intruder);
    void OnThornsLifetimeExpired(Core::Transform& thorns);
    void ThornsInit(SlowingDot& debuff);

    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("ThornsFX", &CastThorns::ThornsFX),
                            Core::Field("ThornsDebuff", &CastThorns::ThornsDebuff),
                            Core::Field("SpeedDevider", &CastThorns::SpeedDevider),
                            Core::Field("DamagePerTick", &CastThorns::DamagePerTick));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;
    void OnAwakeCalled() override;
    void OnDestroyCalled() override;

private:
    Core::Ref<Characters::Character> _user;
    Core::Ref<Disabler> _thornsInstance;
};

} // namespace Abilities
