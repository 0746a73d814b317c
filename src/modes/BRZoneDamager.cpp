/*
 * Init stores its arguments and starts a routine that compares the character's distance from the
 * zone centre with the current radius on each tick. The routine also counts the seconds spent at
 * the minimum radius, and TickDamage scales the damage by that count.
 */
#include "modes/BRZoneDamager.h"

#include "characters/Character.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Modes {

void BRZoneDamager::Init(BattleRoyale& battleRoyaleSystem, Characters::Character& target, int damage) {
    _system = battleRoyaleSystem;
    _attachedCharacter = target;
    _damage = damage;
    StartRoutine(DamagePerSecond());
}

Core::Routine BRZoneDamager::DamagePerSecond() {
    while (true) {
        co_await _oneSecond;
        BattleRoyale* system = _system.Get();
        Characters::Character* character = _attachedCharacter.Get();
        // Either object may be destroyed during the wait, so both are resolved afresh on each
        // tick.
        if (!system || !character)
            co_return;
        const BRState& zone = system->Info();
        const float distance = Core::Vector3::Distance(character->GetTransform().Position(), zone.ZoneCenter);
        // Standing exactly on the border is still inside.
        if (Enabled() && distance > zone.CurrentZoneRadius)
            character->TryDamage(TickDamage(zone), nullptr, true);
        // Counted after the damage, so the first tick at the minimum deals the base amount. The
        // count rises even when the character stands inside.
        if (zone.CurrentZoneRadius <= zone.MinimalZoneRadius())
            ++_secondsAtMinimum;
        if (!system->GameIsPlaying() || character->Healty() <= 0)
            co_return;
    }
}

int BRZoneDamager::TickDamage(const BRState& zone) const {
    if (zone.CurrentZoneRadius > zone.MinimalZoneRadius())
        return _damage;
    // A base of 5 with 3 seconds counted gives 5 * 4 = 20. The product is taken in 64 bits and
    // capped, so a long wait cannot overflow the int result.
    const int64_t grown = int64_t(_damage) * (int64_t(_secondsAtMinimum) + 1);
    return static_cast<int>(std::min<int64_t>(grown, std::numeric_limits<int>::max()));
}

} // namespace Modes
