/*
 * Listens to the owner's health while the perk is on and answers a loss with a timed speed
 * changer. The perk keeps no reference to that changer, so switching the perk off stops new
 * sprints but does not remove a running one.
 */
#include "abilities/perks/Chicken.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/SpeedBoost.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"

namespace Abilities {

void Chicken::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    Characters::HealthAdapter* health = owner ? owner->HealtyStats.Get() : nullptr;
    if (!health)
        return;
    _healthListener =
        health->OnHealtyChange.AddListener(*this, [this](int current, int delta) { OnHealtyChange(current, delta); });
}

void Chicken::OnPercDisable() { _healthListener.Disconnect(); }

void Chicken::OnHealtyChange(int currentHealth, int delta) {
    Characters::Character* owner = CurrentCharacter.Get();
    Abilities::SpeedBoost* boost = SpeedBoost.Get();
    // A change of -5 that leaves 40 health passes; one that leaves 0, or a heal of +5, stops here.
    // HasSpeedBoost has to come last, as it uses the owner and the template without checking them.
    if (currentHealth <= 0 || delta >= 0 || !owner || !boost || HasSpeedBoost())
        return;
    const int modificator = FractionOfStat(BoostModificator, owner->Stats().Speed);
    StatsChanger::BuffToCharacter(*boost, *owner, [this, modificator](Abilities::SpeedBoost& copy) {
        copy.Endless = false;
        copy.Multiply = true;
        copy.Second = BoostDuration;
        copy.Modificator = modificator;
    });
}

bool Chicken::HasSpeedBoost() const {
    // The hash code serves as the changer's kind, so a boost attached by another perk counts too.
    // Empty references in the list are skipped.
    const int kind = SpeedBoost->GetHashCode();
    for (const auto& changer : CurrentCharacter->ChangersList)
        if (const StatsChanger* live = changer.Get(); live && live->GetHashCode() == kind)
            return true;
    return false;
}

} // namespace Abilities
