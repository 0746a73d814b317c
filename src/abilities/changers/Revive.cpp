/*
 * Swaps the carrier's zero-health event for its own listener, and on zero health refills it,
 * restores the event and removes itself after the effect.
 */
#include "abilities/changers/Revive.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"

namespace Abilities {

void Revive::OnAdd() {
    Characters::HealthAdapter* health = CurrentCharacter()->HealtyStats.Get();
    if (!health)
        return;
    // Must come before AddListener, or the revive listener would be set aside with the held ones.
    health->HoldZeroHealtyAside(_cashedCharacterOnDieEvent);
    health->OnZeroHealty.AddListener(*this, [this] { ReviveOperation(); });
    _isArmed = true;
}

void Revive::OnEnd() { PutEventBack(); }

void Revive::PutEventBack() {
    // OnEnd also runs after a revival, when the event is already back.
    if (!_isArmed)
        return;
    _isArmed = false;
    if (Characters::HealthAdapter* health = CurrentCharacter()->HealtyStats.Get())
        health->PutZeroHealtyBack(_cashedCharacterOnDieEvent);
}

void Revive::ReviveOperation() {
    if (!_isArmed)
        return;
    PlayFx(_fx);
    Characters::Character& carrier = *CurrentCharacter();
    carrier.HealtyStats->SetCurrentHealty(carrier.Stats().Health);
    // Restored before the wait, so a death during the effect is handled normally.
    PutEventBack();
    StartRoutine(DestroyDelay());
}

Core::Routine Revive::DestroyDelay() {
    co_await Core::WaitForSeconds(FxDuration(_fx));
    Remove();
}

} // namespace Abilities
