#pragma once

#include "abilities/changers/TimedChanger.h"

namespace Abilities {

// More (or, with a negative Modificator, less) damage while attached.
class DamageBoost : public TimedChanger {
public:
    int Modificator = 0;

    std::string ToString() const override { return "DamageBoost"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(TimedChanger::DesignerFields(), Core::Field("Modificator", &DamageBoost::Modificator));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
};

} // namespace Abilities
