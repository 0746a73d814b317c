#pragma once

#include "characters/actions/StatsChanger.h"

namespace Abilities {

// Slowed and unable to attack while standing in a web (a collider tagged "Web"); it leaves at
// the first tick that finds no web near the carrier.
class Web : public StatsChanger {
public:
    static constexpr const char* WebTag = "Web";
    static constexpr float AreaProbeRadius = 0.5f;

    float SpeedDevider = 1.0f;

    std::string ToString() const override { return "Web"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return _isInWeb; }

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("SpeedDevider", &Web::SpeedDevider)); }

protected:
    void OnAdd() override;
    void OnEnd() override;
    void OnTimeAction() override;

private:
    bool _isInWeb = false;
};

} // namespace Abilities
