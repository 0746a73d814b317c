/*
 * Supplies the mushroom template and debuff to the shared trail logic, which calls OnMushTriggered
 * on each contact.
 */
#include "abilities/areas/MushTrail.h"

#include "abilities/areas/AreaContact.h"
#include "abilities/areas/Disabler.h"
#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/SlowingDot.h"
#include "characters/Character.h"

namespace Abilities {

const Disabler* MushTrail::AreaTemplate() const { return MushTemplate.Get(); }

void MushTrail::OnMushTriggered(Physics::Collider& intruder) {
    ApplyAreaDebuff(intruder, User(), MushDebuff.Get(), [this](SlowingDot& debuff) { MushInit(debuff); });
}

void MushTrail::MushInit(SlowingDot& debuff) {
    Characters::Character* user = User();
    debuff.SpeedDevider = SpeedDevider;
    // Computed when the debuff is attached, so it follows the user's damage at that moment. The
    // zero covers direct callers, as ApplyAreaDebuff attaches nothing without a user.
    debuff.DamagePerTick = FractionOfStat(DamagePerTick, user ? static_cast<float>(user->Stats().Damage) : 0.0f);
    debuff.Sender = user;
}

} // namespace Abilities
