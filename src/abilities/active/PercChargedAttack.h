#pragma once

#include "characters/actions/ActiveAbility.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <array>

namespace Physics {
class Collider;
}

namespace Abilities {

class PercBase;

// A monster ability: a heavy swing close in front of the body with the connected perk on
// for exactly its hits, so a perk that listens to OnHitTarget acts on this swing's targets.
class PercChargedAttack : public ActiveAbility {
public:
    static constexpr float HitRadius = 0.75f;
    static constexpr float HitDistance = 0.5f;
    static constexpr int MaxTargets = 3;

    // Designer field: the perk switched on for one swing. A body whose perk is not available
    // swings without it.
    Core::Ref<PercBase> ConnectedPerc;

    Core::Event<PercChargedAttack, Characters::Character&> OnHitTarget;
    Core::Event<PercChargedAttack, Characters::Character&> OnUserHit;

    // User position + body forward x 0.5 + up x 0.5.
    Core::Vector3 HitSpherePosition() const;
    void PerformAction(Characters::Character& user) override;
    // A top enemy closer than the bot's attack radius: priority 10.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;

    static constexpr auto DesignerFields() {
        return Core::Fields(ActiveAbility::DesignerFields(),
                            Core::Field("ConnectedPerc", &PercChargedAttack::ConnectedPerc));
    }

private:
    Core::Ref<Characters::Character> _user;
    Core::Ref<Characters::Character> _target;
    std::array<Physics::Collider*, MaxTargets> _targetColliders{};
};

} // namespace Abilities
