#pragma once

#include "abilities/changers/TimedChanger.h"

namespace Abilities {

// Shorter (negative deltas) or longer full cooldowns of both actions while attached; a running
// cooldown is left alone.
class ChangeCooldown : public TimedChanger {
public:
    float Attack1CooldownDelta = 0.0f;
    float Attack2CooldownDelta = 0.0f;

    std::string ToString() const override { return "ChangeCooldown"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(TimedChanger::DesignerFields(),
                            Core::Field("Attack1CooldownDelta", &ChangeCooldown::Attack1CooldownDelta),
                            Core::Field("Attack2CooldownDelta", &ChangeCooldown::Attack2CooldownDelta));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;

private:
    void Shift(float sign);
};

} // namespace Abilities
