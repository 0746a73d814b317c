/*
 * Listens to the carrier's health changes and hands lost points back by setting the health again
 * from inside the notification.
 */
#include "abilities/changers/FixedDamageShield.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"

#include <algorithm>

namespace Abilities {

void FixedDamageShield::OnAdd() {
    if (Characters::HealthAdapter* health = CurrentCharacter()->HealtyStats.Get()) {
        // Without this starting mark the first loss would be measured from 0 and give nothing
        // back.
        _lastHealth = health->CurrentHealty();
        _healthListener = health->OnHealtyChange.AddListener(
            *this, [this](int current, int delta) { OnHealtyChange(current, delta); });
    }
    PlayFx(_fx);
}

void FixedDamageShield::OnEnd() {
    _healthListener.Disconnect();
    StopFx(_fx);
}

void FixedDamageShield::OnHealtyChange(int currentHealth, int delta) {
    const int before = _lastHealth;
    _lastHealth = currentHealth;
    // Gains, the give-back among them, only move the mark.
    if (delta >= 0)
        return;
    // From 10 health, a delta of -15 that ends at 0 lost only 10; with 20 left to absorb, 10 come
    // back and 5 remain.
    const int lost = std::max(0, before - currentHealth);
    const int giveBack = Indestructible ? lost : std::min({-delta, AbsorbedDamage, lost});
    // Charged after giveBack is worked out, which needs the amount left before this hit.
    if (!Indestructible)
        AbsorbedDamage += delta;
    if (giveBack <= 0)
        return;
    Characters::HealthAdapter& health = *CurrentCharacter()->HealtyStats;
    health.SetCurrentHealty(health.CurrentHealty() + giveBack);
}

} // namespace Abilities
