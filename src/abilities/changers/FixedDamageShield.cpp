#include "abilities/changers/FixedDamageShield.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "platform/core/CloneContext.h"

#include <algorithm>

namespace Abilities {

void FixedDamageShield::OnAdd() {
    if (Characters::HealthAdapter* health = CurrentCharacter()->HealtyStats.Get()) {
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
    const int lost = std::max(0, before - currentHealth);
    const int giveBack = Indestructible ? lost : std::min({-delta, AbsorbedDamage, lost});
    if (!Indestructible)
        AbsorbedDamage += delta;
    if (giveBack <= 0)
        return;
    Characters::HealthAdapter& health = *CurrentCharacter()->HealtyStats;
    health.SetCurrentHealty(health.CurrentHealty() + giveBack);
}

void FixedDamageShield::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const FixedDamageShield&>(source);
    Endless = s.Endless;
    Second = s.Second;
    Indestructible = s.Indestructible;
    AbsorbedDamage = s.AbsorbedDamage;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
