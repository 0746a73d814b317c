#pragma once

#include "abilities/areas/TrailAbility.h"

namespace Abilities {

class SlowingDot;

// A monster ability that leaves a trail of mushrooms for about AbilityDuration wall-clock
// seconds, one every MushSpawnPeriod seconds, from a pool made when it is created. An enemy
// stepping on one is slowed and hurt while it stands in mushrooms (one such slowing at a time).
class MushTrail : public TrailAbility {
public:
    // One mushroom area; its collider carries the tag MushDebuff names.
    Core::Ref<Disabler> MushTemplate;
    float MushSpawnPeriod = 3.0f;
    Core::Ref<SlowingDot> MushDebuff;
    // Share of the user's damage dealt per tick, in [0, 1].
    float DamagePerTick = 0.01f;

    void OnMushTriggered(Physics::Collider& intruder);
    void MushInit(SlowingDot& debuff);

    static constexpr auto DesignerFields() {
        return Core::Fields(TrailAbility::DesignerFields(), Core::Field("MushTemplate", &MushTrail::MushTemplate),
                            Core::Field("MushSpawnPeriod", &MushTrail::MushSpawnPeriod),
                            Core::Field("MushDebuff", &MushTrail::MushDebuff),
                            Core::Field("DamagePerTick", &MushTrail::DamagePerTick));
    }

protected:
    const Disabler* AreaTemplate() const override;
    float SpawnPeriod() const override { return MushSpawnPeriod; }
    std::string PoolName() const override { return "MushPool"; }
    void OnAreaTriggered(Physics::Collider& intruder) override { OnMushTriggered(intruder); }
};

} // namespace Abilities
