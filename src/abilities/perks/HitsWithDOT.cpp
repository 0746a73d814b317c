/*
 * Puts a damage-over-time changer on characters the owner hits. Enabling subscribes to the owner's
 * attacks, each reported hit attaches a copy to its target, and disabling only unsubscribes, so
 * copies already attached are left alone.
 */
#include "abilities/perks/HitsWithDOT.h"

#include "abilities/active/PercChargedAttack.h"
#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/DOT.h"
#include "characters/Character.h"
#include "characters/actions/AtackAction.h"

namespace Abilities {

void HitsWithDOT::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (!owner)
        return;
    auto hit = [this](Characters::Character& target) { OnHitTarget(target); };
    // The cast gives null for a second ability of another type, or for none, and that attack is
    // then not listened to.
    if (auto* charged = dynamic_cast<PercChargedAttack*>(owner->Attact2Ability()))
        _attack2Listener = charged->OnHitTarget.AddListener(*this, hit);
    // The default attack takes part only when ApplyDotToDefaultAttack is set at the time of
    // enabling.
    if (AtackAction* attack = owner->AttactAbility.Get(); ApplyDotToDefaultAttack && attack)
        _atack1Listener = attack->OnHitTarget.AddListener(*this, hit);
}

void HitsWithDOT::OnPercDisable() {
    _atack1Listener.Disconnect();
    _attack2Listener.Disconnect();
}

void HitsWithDOT::OnHitTarget(Characters::Character& target) {
    Characters::Character* owner = CurrentCharacter.Get();
    DOT* dot = _dot.Get();
    if (!owner || !dot)
        return;
    // Worked out at the hit, so the owner's damage at that moment counts: a share of 0.1 with
    // Damage 50 gives 5 per tick.
    const int damage = FractionOfStat(DamagePerTick, static_cast<float>(owner->Stats().Damage));
    StatsChanger::BuffToCharacter(*dot, target, [this, owner, damage](DOT& copy) {
        copy.DamagePerTick = damage;
        copy.Sender = owner;
        copy.LifeTime = Duration;
    });
}

} // namespace Abilities
