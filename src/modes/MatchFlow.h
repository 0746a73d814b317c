#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"

#include <optional>

namespace Characters {
class Character;
}

namespace Modes {

class BattleRoyale;
struct BRMatchStatistics;

// A battle stage from its countdown to its end: counts down with everybody locked, then
// unlocks them and sets the zone moving; at the stage's end adds it to the battle's record,
// stores the battle's result when the battle is over, shows the result and goes on to the hub
// or back to the menu. The level events and the announcer's calls go out from here too.
class MatchFlow {
public:
    static constexpr int StagesCount = 3;
    // What the announcer plays: each number of the countdown, its end, and a stage's result.
    static constexpr const char* CountdownSound = "ui/countdown";
    static constexpr const char* GoSound = "ui/go";
    static constexpr const char* StageClearedSound = "ui/stage_cleared";
    static constexpr const char* VictorySound = "ui/victory";
    static constexpr const char* DefeatSound = "ui/defeat";

    explicit MatchFlow(BattleRoyale& mode) : _mode(mode) {}

    // Spawned characters wait, locked, for the countdown to end.
    static void SetLocked(Characters::Character& character, bool locked);

    void StartCountdown();
    // The match has ended: the stage goes into the battle's record, then the result is shown.
    void EndStage(BRMatchStatistics& statistics);
    // Leaves the battle from the pause menu; nothing is saved.
    void ExitBattle();

    // Empty until the countdown has ended.
    std::optional<Core::DateTime> MatchStartTime() const { return _matchStartTime; }

    Core::Routine ReadyStadyGo();
    Core::Routine StageEnds();

private:
    void SaveBattleResult(BRMatchStatistics& statistics, bool won);
    void Announce(const char* sound);
    float DeltaTime() const;
    // After the end-of-level ad, unless the mode is gone by then.
    void ReturnToMenu();

    BattleRoyale& _mode;
    std::optional<Core::DateTime> _matchStartTime;
    Core::RoutineHandle _countdown;
};

} // namespace Modes
