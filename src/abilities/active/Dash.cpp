/*
 * A use locks the user's own movement and attack, speeds it up, points it where the body faces and
 * switches on the contact zone. From then on OnUpdate counts the time down, FixedUpdate drives the
 * user forward and the zone's enter event deals the damage. DashEnds or OnDisable gives the user
 * back. The multiplier and InvulnerableOnDash must not change during a dash, because the release
 * undoes what the start did by reading them again.
 */
#include "abilities/active/Dash.h"

#include "abilities/areas/Trigger.h"
#include "abilities/changers/ChangerSupport.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace Abilities {

namespace {
constexpr float MainCooldownPerUse = 0.5f;
}

void Dash::Awake() {
    if (Trigger* zone = DashZoneTrigger.Get()) {
        zone->OnEnterEvent.AddListener(*this, [this](Physics::Collider& other) { OnDashZoneEnter(other); });
        // The zone rests switched off and is active only from PerformAction to DashEnds.
        zone->GetGameObject().SetActive(false);
    }
}

void Dash::PerformAction(Characters::Character& user) {
    SetCurrentCooldown(CurrentCooldown() + Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerUse);
    // The first user is kept for later uses; the updates, the release and the zone's hits all work
    // on it.
    if (!_user)
        _user = user;
    if (InvulnerableOnDash)
        user.SetInvulnerable(true);
    user.SetMovementLocked(true);
    user.SetAttackLocked(true);
    // Scaled in place: a speed of 4 with a multiplier of 3 becomes 12, and ReleaseUser divides it
    // back to 4.
    user.Stats().Speed *= OnDashSpeedMultiplier;
    // Read once, so the dash keeps the direction the body faced at the start. The user needs a
    // body control here.
    user.SetMovementDirection(user.Control->CurrentBodyTransf().Forward());
    _leftTime = DashTime;
    SetZoneActive(true);
    _isActive = true;
}

void Dash::OnUpdate() {
    if (!_isActive)
        return;
    // The dash ends in the first frame that takes the time below zero: 0.2 seconds at 0.125 a
    // frame leave 0.075, then -0.05, so it lasts 0.25.
    _leftTime -= GetWorld().GetTime().DeltaTime();
    if (_leftTime < 0.0f)
        DashEnds();
}

void Dash::FixedUpdate() {
    if (_isActive)
        if (Characters::Character* user = _user.Get())
            user->Move();
}

void Dash::DashEnds() {
    ReleaseUser();
    SetZoneActive(false);
    _isActive = false;
}

// Must run exactly once for each dash: a second call would divide the speed again, leaving 4 / 3
// instead of 4. Both callers clear _isActive afterwards for that reason.
void Dash::ReleaseUser() {
    if (Characters::Character* user = _user.Get()) {
        if (InvulnerableOnDash)
            user->SetInvulnerable(false);
        user->SetMovementLocked(false);
        user->SetAttackLocked(false);
        // Divided back from whatever the speed is now: changers may have moved it meanwhile.
        user->Stats().Speed /= OnDashSpeedMultiplier;
    }
}

void Dash::OnDisable() {
    // The body is put away in the middle of a dash (an evolution, before the new stats come
    // in): its user must not stay locked and fast.
    if (_isActive)
        ReleaseUser();
    // Cleared so that a body switched on again does not go on counting and release its user twice.
    _isActive = false;
}

void Dash::OnDashZoneEnter(Physics::Collider& other) {
    Characters::Character* user = _user.Get();
    if (!user || !other.IsAlive())
        return;
    // Colliders without a Character on their own object are ignored. The damage follows the user's
    // stat at the moment of contact, not at the start of the dash.
    if (auto* target = other.GetGameObject().GetComponent<Characters::Character>())
        target->TryDamage(FractionOfStat(DamageMultiplier, static_cast<float>(user->Stats().Damage)), user, false);
}

bool Dash::TryCastActionFromAI(IAiActionContext& ai, int& priority) {
    Characters::Character* enemy = nullptr;
    // Offered only to close a gap: with an attack radius of 2, an enemy 3 away gives priority 5,
    // one at exactly 2 is refused.
    if (ai.TopAgroExist(enemy) && enemy &&
        Core::Vector3::Distance(ai.Position(), enemy->GetTransform().Position()) > ai.AttackRadius()) {
        priority = 5;
        return true;
    }
    priority = -1;
    return false;
}

void Dash::SetZoneActive(bool active) {
    if (Trigger* zone = DashZoneTrigger.Get())
        zone->GetGameObject().SetActive(active);
}

} // namespace Abilities
