/*
 * Locks the player's aim onto one enemy and turns the body toward it until that enemy dies or
 * leaves the range. Trigger entries and rescans put candidates through the same check and end in
 * AssignNewTarget; a death or too great a distance ends in ClearTarget, which looks for the next
 * enemy at once. The physics step measures the distance before turning, because that check also
 * stores the direction the turn uses.
 */
#include "characters/AimBot.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "progression/SavedValues.h"

namespace Characters {

void AimBot::Awake() {
    // Without saved values the setting is what a fresh save holds: on.
    _aimEnabled = _savedValues ? _savedValues->AimBot() : true;
    if (!_aimEnabled) {
        if (Core::GameObject* indicator = _directionGraphics.Get())
            indicator->SetActive(true);
        GetGameObject().SetActive(false);
        return;
    }
    const float range = Range();
    // Kept squared so that the check on each step needs no square root: a radius of 6 gives 36,
    // and a target 5 away (25) is kept.
    _sqrMaxDistance = range * range;
}

float AimBot::Range() const {
    Physics::SphereCollider* zone = _triggerZone.Get();
    return zone ? zone->_radius : 0.0f;
}

bool AimBot::IsCandidate(const Character* candidate) const {
    const Character* player = _player.Get();
    // Refusing the player's own CommandID also rules out the player, whose collider may lie inside
    // the sphere.
    return candidate && player && candidate->IsAlive() && candidate->CommandID() != player->CommandID();
}

void AimBot::OnTriggerEnter(Physics::Collider& other) {
    // An enemy that enters while another is locked is passed over here; the rescan in ClearTarget
    // can still pick it up later.
    if (Focusing())
        return;
    if (auto* candidate = other.GetGameObject().GetComponent<Character>(); IsCandidate(candidate))
        AssignNewTarget(*candidate);
}

void AimBot::AssignNewTarget(Character& target) {
    _currentTarget = target;
    if (Core::GameObject* marker = _targetGraphics.Get()) {
        marker->SetActive(true);
        marker->SetParent(&target.GetGameObject(), false);
        marker->GetTransform().SetLocalPosition(Core::Vector3::Zero());
    }
    // The connection is kept so that ClearTarget can cut it; otherwise the death of an enemy
    // already let go would clear the next target.
    if (HealthAdapter* health = target.HealtyStats.Get())
        _targetDeathListener = health->OnZeroHealty.AddListener(*this, [this] { OnCurrentTargetDied(); });
}

void AimBot::OnCurrentTargetDied() { ClearTarget(); }

void AimBot::ClearTarget() {
    _targetDeathListener.Disconnect();
    _currentTarget.Reset();
    if (Core::GameObject* marker = _targetGraphics.Get()) {
        marker->SetParent(&GetGameObject(), false);
        marker->SetActive(false);
    }
    // Comes after the reset above, since Rescan returns at once while a target is held.
    Rescan();
}

void AimBot::Rescan() {
    if (Focusing())
        return;
    for (Physics::Collider* collider : Physics::OverlapSphere(GetWorld(), GetTransform().Position(), Range())) {
        if (auto* candidate = collider->GetGameObject().GetComponent<Character>(); IsCandidate(candidate)) {
            AssignNewTarget(*candidate);
            return;
        }
    }
}

bool AimBot::CheckDistanceToTarget() {
    Character* target = _currentTarget.Get();
    if (!target)
        return false;
    _toTargetDirection = target->GetTransform().Position() - GetTransform().Position();
    if (_toTargetDirection.SqrMagnitude() > _sqrMaxDistance) {
        ClearTarget();
        return false;
    }
    return true;
}

void AimBot::FaceTheTarget() {
    BodyControl* body = _playerBody.Get();
    if (!body)
        return;
    Core::Transform& transform = body->CurrentBodyTransf();
    // At 8 degrees per step, a target 20 degrees aside is faced after three steps of 8, 8 and 4.
    transform.SetRotation(Core::Quaternion::RotateTowards(
        transform.Rotation(), Core::Quaternion::LookRotation(_toTargetDirection), _aimBotSensetivity));
}

void AimBot::FixedUpdate() {
    if (_aimEnabled && Focusing() && CheckDistanceToTarget())
        FaceTheTarget();
}

} // namespace Characters
