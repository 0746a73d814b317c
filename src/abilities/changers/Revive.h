#pragma once

#include "characters/actions/StatsChanger.h"
#include "platform/core/Routine.h"

namespace Characters {
class HealthAdapter;
}
namespace Media {
class ParticleEffect;
}

namespace Abilities {

// One revival at zero health. While armed it holds the carrier's zero-health event aside and
// listens on an empty one in its place, so reaching zero runs the revive only and none of the
// death handling. Reviving refills the health, puts the event back and leaves once the effect
// has played; removed unused, it puts the event back so the carrier dies normally again.
class Revive : public StatsChanger {
public:
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "Revive"; }
    bool IsArmed() const { return _isArmed; }

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_fx", &Revive::_fx)); }

protected:
    void OnAdd() override;
    void OnEnd() override;

private:
    void ReviveOperation();
    void PutEventBack();
    Core::Routine DestroyDelay();

    Core::Event<Characters::HealthAdapter> _cashedCharacterOnDieEvent;
    bool _isArmed = false;
};

} // namespace Abilities
