/*
 * Keeps a single patch of thorns for the life of the perk and moves it between two states. At rest
 * it is a child of the perk's object; switching the perk on detaches it and leaves it on the
 * ground, and its deactivation or switching the perk off brings it back. Colliders entering its
 * trigger get a slowing debuff configured from the perk's settings.
 */
#include "abilities/perks/CastThorns.h"

#include "abilities/areas/AreaContact.h"
#include "abilities/areas/Disabler.h"
#include "abilities/areas/Trigger.h"
#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/SlowingDot.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"

namespace Abilities {

void CastThorns::OnAwakeCalled() {
    const Disabler* thornsTemplate = ThornsFX.Get();
    if (!thornsTemplate)
        return;
    // Made once and reused by each enabling, so the listeners below are added only once as well.
    Core::GameObject& copy = GetWorld().Instantiate(thornsTemplate->GetGameObject(), &GetGameObject());
    auto* thorns = copy.GetComponent<Disabler>();
    thorns->OnDeactivate.AddListener(*this, [this](Core::Transform& t) { OnThornsLifetimeExpired(t); });
    if (auto* trigger = copy.GetComponentInChildren<Trigger>(true))
        trigger->OnEnterEvent.AddListener(*this, [this](Physics::Collider& intruder) { OnThornsTriggered(intruder); });
    _thornsInstance = thorns;
    // The patch waits inactive until OnPercEnable wakes it.
    copy.SetActive(false);
}

void CastThorns::OnPercEnable() {
    if (!_user)
        _user = CurrentCharacter;
    Disabler* thorns = _thornsInstance.Get();
    if (!thorns)
        return;
    Core::GameObject& object = thorns->GetGameObject();
    object.SetActive(true);
    // Without a parent the patch stays where it was dropped instead of moving along with the
    // owner.
    object.SetParent(nullptr);
    // Only the heading: the patch lies flat whatever the body's tilt.
    float heading = 0.0f;
    // Without an owner or a body the heading stays 0. A body at angles (10, 90, 5) turns the patch
    // to (0, 90, 0).
    if (Characters::Character* owner = CurrentCharacter.Get(); owner && owner->Control)
        heading = owner->Control->CurrentBodyTransf().EulerAngles().y;
    object.GetTransform().SetRotation(Core::Quaternion::Euler(0.0f, heading, 0.0f));
}

void CastThorns::OnPercDisable() {
    if (Disabler* thorns = _thornsInstance.Get())
        OnThornsLifetimeExpired(thorns->GetTransform());
}

// Runs both when the patch deactivates and when the perk is switched off. The parent is set first,
// because the zero position is meant relative to it. The patch is not deactivated here.
void CastThorns::OnThornsLifetimeExpired(Core::Transform& thorns) {
    thorns.GetGameObject().SetParent(&GetGameObject());
    thorns.SetLocalPosition(Core::Vector3::Zero());
}

void CastThorns::OnThornsTriggered(Physics::Collider& intruder) {
    ApplyAreaDebuff(intruder, CurrentCharacter.Get(), ThornsDebuff.Get(),
                    [this](SlowingDot& debuff) { ThornsInit(debuff); });
}

void CastThorns::ThornsInit(SlowingDot& debuff) {
    Characters::Character* owner = CurrentCharacter.Get();
    debuff.Sender = owner;
    debuff.SpeedDevider = SpeedDevider;
    // Worked out at each contact, so it follows the owner's current damage: a share of 0.1 with
    // Damage 50 gives 5 per tick. Without an owner the share is taken of 0.
    debuff.DamagePerTick = FractionOfStat(DamagePerTick, owner ? static_cast<float>(owner->Stats().Damage) : 0.0f);
}

void CastThorns::OnDestroyCalled() {
    // The patch may be detached at this point, and then it would not go away together with the
    // perk's object.
    if (Disabler* thorns = _thornsInstance.Get())
        GetWorld().Destroy(thorns->GetGameObject());
}

} // namespace Abilities
