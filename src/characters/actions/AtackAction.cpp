/*
 * Performs one melee swing: it charges the cooldowns, plays the swing effect, gathers nearby
 * colliders into a fixed buffer, damages the characters found, then raises OnUserHit and triggers
 * the animation. HitSpherePosition supplies the centre both for the overlap query and for placing
 * the effect, so _user is set before either asks for it. For bots, TryCastActionFromAI only
 * decides whether a swing is worthwhile and does not start one.
 */
#include "characters/actions/AtackAction.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Abilities {

namespace {

// Every swing also holds the user's other action back this long.
constexpr float MainCooldownPerSwing = 0.5f;
// The swing effect plays this far along the way from the user to the hit sphere.
constexpr float SlashDistanceFactor = 0.7f;
const Core::Vector3 HitSphereLift{0.0f, 0.5f, 0.0f};

// A spawned hit effect removes itself once it has played (looping ones stay).
void DestroyWhenPlayed(Core::World& world, Core::GameObject& effect) {
    if (auto* fx = effect.GetComponentInChildren<Media::ParticleEffect>(true); fx && !fx->_looping)
        world.Destroy(effect, fx->Duration());
}

} // namespace

void AtackAction::Awake() {
    Media::ParticleEffect* shared = _slashFx.Get();
    if (!shared)
        return;
    Core::GameObject& copy = GetWorld().Instantiate(shared->GetGameObject(), &GetGameObject());
    // The old reference still points into the template, so the effect must be looked up again
    // inside the copy.
    _slashFx = copy.GetComponentInChildren<Media::ParticleEffect>(true);
}

Core::Vector3 AtackAction::HitSpherePosition() const {
    const Characters::Character* user = _user.Get();
    if (!user)
        user = GetComponentInParent<Characters::Character>();
    if (!user)
        return GetTransform().Position() + GetTransform().Forward() * _radious + HitSphereLift;
    // Facing comes from the current body, not from the character's own transform. With _radious 1,
    // a user at the origin and a body facing +z, the centre is (0, 0.5, 1) and the sphere spans z
    // from 0 to 2.
    return user->GetTransform().Position() + user->Control->CurrentBodyTransf().Forward() * _radious + HitSphereLift;
}

void AtackAction::PerformAction(Characters::Character& user) {
    // The cooldown is added to what is left, not assigned. Through TryAction the rest is 0, so a 2
    // second cooldown gives 2; a direct call with 0.5 left gives 2.5.
    SetCurrentCooldown(CurrentCooldown() + Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerSwing);
    if (!_user)
        _user = user;
    PlaySlash(user);

    const int found =
        Physics::OverlapSphereNonAlloc(GetWorld(), HitSpherePosition(), _radious, _targetColliders.data(), MaxTargets,
                                       HitLayerMask, Physics::QueryTriggerInteraction::Ignore);
    if (found > 0)
        HitTargets(user, found);
    // The buffer holds raw pointers, and colliders may be destroyed between swings, so none is
    // kept past this one.
    _targetColliders.fill(nullptr);

    OnUserHit.Invoke(user);
    if (Characters::BodyControl* control = user.Control.Get())
        if (Media::Animator* animator = control->CurrentAnimator.Get())
            animator->SetTrigger("Attack");
}

void AtackAction::PlaySlash(Characters::Character& user) {
    Media::ParticleEffect* slash = _slashFx.Get();
    if (!slash)
        return;
    const Core::Vector3 from = user.GetTransform().Position();
    Core::Transform& fx = slash->GetTransform();
    // With the user at the origin and the centre at (0, 0.5, 1), the effect plays at (0, 0.35,
    // 0.7).
    fx.SetPosition(from + (HitSpherePosition() - from) * SlashDistanceFactor);
    fx.SetRotation(user.Control->CurrentBodyTransf().Rotation());
    slash->Emit(1);
}

void AtackAction::HitTargets(Characters::Character& user, int found) {
    for (int i = 0; i < found; ++i) {
        Physics::Collider* collider = _targetColliders[static_cast<size_t>(i)];
        // An earlier hit of this swing may have destroyed the collider's character.
        if (!collider || !collider->IsAlive())
            continue;
        _target = collider->GetGameObject().GetComponent<Characters::Character>();
        Characters::Character* target = _target.Get();
        // A collider without a Character on its own object, or a target that refuses the damage,
        // raises no OnHitTarget and gets no hit effect.
        if (!target || !target->TryDamage(user.Stats().Damage, &user, false))
            continue;
        OnHitTarget.Invoke(*target);
        if (Core::GameObject* hitFx = _hitFx.Get()) {
            Core::GameObject& copy =
                GetWorld().Instantiate(*hitFx, target->GetTransform().Position(), Core::Quaternion::Identity());
            DestroyWhenPlayed(GetWorld(), copy);
        }
    }
    _target.Reset();
}

bool AtackAction::TryCastActionFromAI(IAiActionContext& ai, int& priority) {
    Characters::Character* enemy = nullptr;
    // The comparison is strict: an enemy exactly at the attack radius does not count, and the
    // answer is then priority -1.
    if (ai.TopAgroExist(enemy) && enemy &&
        Core::Vector3::Distance(ai.Position(), enemy->GetTransform().Position()) < ai.AttackRadius()) {
        priority = 1;
        return true;
    }
    priority = -1;
    return false;
}

} // namespace Abilities
