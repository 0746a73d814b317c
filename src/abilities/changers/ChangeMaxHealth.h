#pragma once

#include "characters/actions/StatsChanger.h"

namespace Abilities {

// Maximum health up or down for as long as it stays attached (it never leaves on its own).
class ChangeMaxHealth : public StatsChanger {
public:
    int HealthDelta = 0;

    std::string ToString() const override { return "ChangeMaxHealth"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("HealthDelta", &ChangeMaxHealth::HealthDelta));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
};

} // namespace Abilities
