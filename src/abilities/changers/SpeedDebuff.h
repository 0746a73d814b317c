#pragma once

#include "abilities/changers/TimedChanger.h"

namespace Abilities {

// Slower movement: the speed divided by, or lowered by, Modificator while attached.
class SpeedDebuff : public TimedChanger {
public:
    bool Devide = false;
    int Modificator = 0;

    std::string ToString() const override { return "SpeedDebuff"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(TimedChanger::DesignerFields(), Core::Field("Devide", &SpeedDebuff::Devide),
                            Core::Field("Modificator", &SpeedDebuff::Modificator));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
};

} // namespace Abilities
