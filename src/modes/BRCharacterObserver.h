#pragma once

#include "modes/CharacterObserver.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Modes {

class BattleRoyale;

// The battle-royale mode's record of one character: counts its kills, tracks the player's kill
// streak, and turns the character's death into the mode's death handling and kill-log line.
// Its listeners on the character are tied to the mode, which keeps every observer it made for
// as long as it lives, so a character that outlives the mode (the player, kept across loads)
// never calls into a mode or observer that is gone.
class BRCharacterObserver : public CharacterObserver {
public:
    // Seconds within which the next kill continues a streak.
    static constexpr float _killingStreakTime = 5.0f;

    // showKillStreak is true for the player's observer only.
    BRCharacterObserver(Characters::Character& target, BattleRoyale& battleRoyale, bool showKillStreak);
    ~BRCharacterObserver() override;

    // Raised after every kill of the character.
    Core::Event<BRCharacterObserver, BRCharacterObserver&> OnKillMade;
    // Raised when the character died.
    Core::Event<BRCharacterObserver, BRCharacterObserver&> OnDied;

    int KillsCount() const { return _killsCount; }
    bool IsDead() const { return _isDead; }
    bool ShowsKillStreak() const { return _showKillStreak; }
    // Kills in the current streak.
    int KillingStreak() const { return _killingStreak; }

    // Listeners on the character's kill and zero-health events.
    void OnKill(Characters::Character& killed);
    void OnDie();
    // Ends the streak unless another kill comes within five seconds; runs on the character.
    Core::Routine KillingStreakTimer();

private:
    Core::Ref<BattleRoyale> _battleRoyale;
    int _killsCount = 0;
    bool _isDead = false;
    bool _showKillStreak;
    int _killingStreak = 0;
    Core::WaitForSeconds _ksTimer{_killingStreakTime};
    Core::RoutineHandle _ksRoutine;
    Core::ScopedConnection _killListener;
    Core::ScopedConnection _deathListener;
};

} // namespace Modes
