#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// A changer that lasts Second ticks, or for good when Endless, showing its effect while
// attached: what every timed buff and debuff shares. A base class only, never a component of
// its own.
class TimedChanger : public StatsChanger {
public:
    bool Endless = false;
    int Second = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return Endless || Second > 0; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Endless", &TimedChanger::Endless),
                            Core::Field("Second", &TimedChanger::Second), Core::Field("_fx", &TimedChanger::_fx));
    }

protected:
    void OnTimeAction() override { --Second; }
};

} // namespace Abilities
