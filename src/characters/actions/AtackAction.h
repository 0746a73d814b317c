#pragma once

#include "characters/actions/ActiveAbility.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <array>

namespace Core {
class GameObject;
}
namespace Media {
class ParticleEffect;
}
namespace Physics {
class Collider;
}

namespace Abilities {

// The main melee attack every character has. A swing hits the characters whose solid
// colliders (on layers 10 and 13) overlap a sphere of radius _radious that lies _radious ahead
// of the user's body, at most four colliders per swing.
class AtackAction : public ActiveAbility {
public:
    // Layers 10 and 13: where the characters' solid colliders sit.
    static constexpr int HitLayerMask = 0x2400;
    static constexpr int MaxTargets = 4;

    // Designer fields.
    // Template of the effect spawned on every character that accepted a hit.
    Core::Ref<Core::GameObject> _hitFx;
    // Radius of the hit sphere, and how far ahead of the user its centre lies.
    float _radious = 1.0f;
    // The swing effect; replaced at Awake by a copy of its object parented to this action's
    // object, so the shared template is never moved or emitted.
    Core::Ref<Media::ParticleEffect> _slashFx;

    // Raised once for every character that accepted the hit.
    Core::Event<AtackAction, Characters::Character&> OnHitTarget;
    // Raised once after every swing, hit or miss, with the user.
    Core::Event<AtackAction, Characters::Character&> OnUserHit;

    // User position + body forward x _radious + up x 0.5. The user is the first one that
    // swung (before that, the character this action belongs to).
    Core::Vector3 HitSpherePosition() const;
    void PerformAction(Characters::Character& user) override;
    // A top enemy closer than the bot's attack radius: priority 1.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(ActiveAbility::DesignerFields(), Core::Field("_hitFx", &AtackAction::_hitFx),
                            Core::Field("_radious", &AtackAction::_radious),
                            Core::Field("_slashFx", &AtackAction::_slashFx));
    }

private:
    void PlaySlash(Characters::Character& user);
    void HitTargets(Characters::Character& user, int found);

    Core::Ref<Characters::Character> _user;
    Core::Ref<Characters::Character> _target;
    std::array<Physics::Collider*, MaxTargets> _targetColliders{};
};

} // namespace Abilities
