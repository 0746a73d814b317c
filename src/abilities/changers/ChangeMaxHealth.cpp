/*
 * Raises the carrier's maximum and current health together, then takes back only the maximum.
 */
#include "abilities/changers/ChangeMaxHealth.h"

#include "characters/Character.h"
#include "characters/HealthAdapter.h"

namespace Abilities {

void ChangeMaxHealth::OnAdd() {
    Characters::Character& character = *CurrentCharacter();
    // The maximum goes up first, or the setter would cut the added health: with HealthDelta 20,
    // 100/100 becomes 120/120.
    character.Stats().Health += HealthDelta;
    if (Characters::HealthAdapter* health = character.HealtyStats.Get())
        health->SetCurrentHealty(health->CurrentHealty() + HealthDelta);
}

void ChangeMaxHealth::OnEnd() {
    Characters::Character& character = *CurrentCharacter();
    character.Stats().Health -= HealthDelta;
    // Only cut to the new maximum: health lost meanwhile stays lost.
    if (Characters::HealthAdapter* health = character.HealtyStats.Get())
        health->SetCurrentHealty(health->CurrentHealty());
}

} // namespace Abilities
