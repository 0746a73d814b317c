#include "modes/BRCharacterObserver.h"

#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "modes/BattleRoyale.h"

namespace Modes {

BRCharacterObserver::BRCharacterObserver(Characters::Character& target, BattleRoyale& battleRoyale, bool showKillStreak)
    : CharacterObserver(target), _battleRoyale(battleRoyale), _showKillStreak(showKillStreak) {
    // Added after the character's own listeners, so a killer's kill is counted before its
    // victim's observer reports the death.
    _killListener = target.OnKill.AddListener(battleRoyale, [this](Characters::Character& killed) { OnKill(killed); });
    if (Characters::HealthAdapter* health = target.HealtyStats.Get())
        _deathListener = health->OnZeroHealty.AddListener(battleRoyale, [this] { OnDie(); });
}

BRCharacterObserver::~BRCharacterObserver() {
    Characters::Character* target = Target();
    if (target && _ksRoutine.IsRunning())
        target->StopRoutine(_ksRoutine);
}

void BRCharacterObserver::OnKill(Characters::Character& /*killed*/) {
    ++_killsCount;
    if (_showKillStreak) {
        BattleRoyale* br = _battleRoyale.Get();
        // The death that earned this kill is not counted yet, so 0 means the stage's first.
        if (br && br->Info().GlobalKillsCount <= 0)
            br->GetKillFeed().ShowKillMessage(1);
        ++_killingStreak;
        if (br && _killingStreak > 1)
            br->GetKillFeed().ShowKillMessage(_killingStreak);
        if (Characters::Character* target = Target()) {
            if (_ksRoutine.IsRunning())
                target->StopRoutine(_ksRoutine);
            _ksRoutine = target->StartRoutine(KillingStreakTimer());
        }
    }
    OnKillMade.Invoke(*this);
}

Core::Routine BRCharacterObserver::KillingStreakTimer() {
    co_await _ksTimer;
    _killingStreak = 0;
    _ksRoutine = {};
}

void BRCharacterObserver::OnDie() {
    // The zero-health event is raised by every set that leaves the health at 0; a death is
    // counted once.
    if (_isDead)
        return;
    Characters::Character* target = Target();
    if (BattleRoyale* br = _battleRoyale.Get(); br && target)
        br->GetKillFeed().ShowKillLog(target->LastHitSender(), *target);
    _isDead = true;
    OnDied.Invoke(*this);
}

} // namespace Modes
