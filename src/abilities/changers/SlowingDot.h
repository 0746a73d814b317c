#pragma once

#include "characters/actions/StatsChanger.h"

#include <string>

namespace Abilities {

// Slowing and damage while the carrier stands in an area whose collider carries DotAreaTag
// (mushrooms, thorns). Each tick, the first tagged collider near the carrier deals a hit; with
// none it leaves at once. Areas of different tags are different kinds.
class SlowingDot : public StatsChanger {
public:
    // How near the holder an area's collider must be to count as standing in it.
    static constexpr float AreaProbeRadius = 0.5f;

    float SpeedDevider = 1.0f;
    int DamagePerTick = 0;
    Core::Ref<Characters::Character> Sender;
    std::string DotAreaTag;

    std::string ToString() const override { return "SlowingDot_" + DotAreaTag; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return _isInDotArea; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("SpeedDevider", &SlowingDot::SpeedDevider),
                            Core::Field("DamagePerTick", &SlowingDot::DamagePerTick),
                            Core::Field("Sender", &SlowingDot::Sender),
                            Core::Field("DotAreaTag", &SlowingDot::DotAreaTag));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override;

private:
    bool _isInDotArea = false;
};

} // namespace Abilities
