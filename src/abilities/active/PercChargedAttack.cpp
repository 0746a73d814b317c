/*
 * Resolves a whole swing inside one PerformAction call: it charges the cooldowns, switches the
 * perk on, damages what a small sphere in front of the body finds, then switches the perk off and
 * starts the animation. The perk learns of the hits through OnHitTarget, raised for each hit that
 * TryDamage accepts, so it has to be on before the loop and stay on until both events are out.
 */
#include "abilities/active/PercChargedAttack.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/AtackAction.h"
#include "characters/actions/IAiActionContext.h"
#include "characters/actions/PercBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Abilities {

namespace {

constexpr float MainCooldownPerSwing = 0.5f;
const Core::Vector3 HitSphereLift{0.0f, 0.5f, 0.0f};

} // namespace

// Before the first use _user is empty, so the character is looked up among the parents; with none
// there, the ability's own transform gives position and heading.
Core::Vector3 PercChargedAttack::HitSpherePosition() const {
    const Characters::Character* user = _user.Get();
    if (!user)
        user = GetComponentInParent<Characters::Character>();
    if (!user)
        return GetTransform().Position() + GetTransform().Forward() * HitDistance + HitSphereLift;
    return user->GetTransform().Position() + user->Control->CurrentBodyTransf().Forward() * HitDistance + HitSphereLift;
}

void PercChargedAttack::PerformAction(Characters::Character& user) {
    // Both cooldowns are added to what is left, not reset: 0.2 s of main cooldown becomes 0.7 s.
    SetCurrentCooldown(CurrentCooldown() + Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerSwing);
    PercBase* perc = ConnectedPerc.Get();
    if (perc)
        perc->EnablePerc();
    if (!_user)
        _user = user;

    // The buffer holds MaxTargets colliders, so one swing handles at most three, and trigger
    // volumes do not use up a place.
    const int found =
        Physics::OverlapSphereNonAlloc(GetWorld(), HitSpherePosition(), HitRadius, _targetColliders.data(), MaxTargets,
                                       AtackAction::HitLayerMask, Physics::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < found; ++i) {
        Physics::Collider* collider = _targetColliders[static_cast<size_t>(i)];
        // Damage or a listener earlier in this loop may have destroyed a collider the query found.
        if (!collider || !collider->IsAlive())
            continue;
        _target = collider->GetGameObject().GetComponent<Characters::Character>();
        if (Characters::Character* target = _target.Get();
            target && target->TryDamage(user.Stats().Damage, &user, false))
            OnHitTarget.Invoke(*target);
    }
    // Only this swing's query counts, so nothing of it may linger into the next one.
    _targetColliders.fill(nullptr);
    _target.Reset();

    // Raised once per swing, even when nothing was hit, and while the perk is still on.
    OnUserHit.Invoke(user);
    // The hits and listeners above may have destroyed the perk or switched it off already, so its
    // state is checked again.
    if (perc && perc->IsAlive() && perc->IsEnabled())
        perc->DisablePerc();
    if (Characters::BodyControl* control = user.Control.Get())
        if (Media::Animator* animator = control->CurrentAnimator.Get())
            animator->SetTrigger("Attack");
}

bool PercChargedAttack::TryCastActionFromAI(IAiActionContext& ai, int& priority) {
    Characters::Character* enemy = nullptr;
    if (ai.TopAgroExist(enemy) && enemy &&
        Core::Vector3::Distance(ai.Position(), enemy->GetTransform().Position()) < ai.AttackRadius()) {
        priority = 10;
        return true;
    }
    priority = -1;
    return false;
}

} // namespace Abilities
