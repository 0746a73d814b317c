#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Core {
class GameObject;
}

namespace Modes {

class BattleRoyale;

// Keeps the zone's ring at the zone's centre and size on every physics step. The ring is a flat
// object of diameter 1 at scale 1; its height scale is kept as the scene gives it.
class BattleRoyaleVisualer : public Core::Component {
public:
    // Designer fields.
    Core::Ref<BattleRoyale> _battleRoyale;
    // The ring object.
    Core::Ref<Core::GameObject> _radious;

    // The scale last applied.
    const Core::Vector3& Form() const { return _form; }

    void Awake() override;
    void FixedUpdate() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_battleRoyale", &BattleRoyaleVisualer::_battleRoyale),
                            Core::Field("_radious", &BattleRoyaleVisualer::_radious));
    }

private:
    Core::Vector3 _form;
    float _standartY = 1.0f;
};

} // namespace Modes
