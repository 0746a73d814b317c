#pragma once

#include "abilities/changers/TimedChanger.h"

namespace Core {
class GameObject;
}
namespace Abilities {

// Faster movement: the speed multiplied by, or raised by, Modificator while attached.
class SpeedBoost : public TimedChanger {
public:
    bool Multiply = false;
    int Modificator = 0;
    // An effect object switched on with the boost and turned with the carrier's body.
    Core::Ref<Core::GameObject> _bodyConnectedFx;

    std::string ToString() const override { return "SpeedBoost"; }

    void LateUpdate() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(TimedChanger::DesignerFields(), Core::Field("Multiply", &SpeedBoost::Multiply),
                            Core::Field("Modificator", &SpeedBoost::Modificator),
                            Core::Field("_bodyConnectedFx", &SpeedBoost::_bodyConnectedFx));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;

private:
    void FollowBody();
};

} // namespace Abilities
