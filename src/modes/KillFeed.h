#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <utility>
#include <vector>

namespace Characters {
class Character;
}
namespace Core {
class GameObject;
}

namespace Modes {

class BattleRoyale;
class BRCharacterObserver;

// The battle as a feed, on the mode's HUD: the rotating kill log, the pop-up kill messages
// (the stage's first kill and the player's streaks) and the top-killers board. Its lines,
// messages and rows are the mode's designer fields; its timers run on the mode.
class KillFeed {
public:
    // (CharacterID, kills) of one board row; a row with kills <= 0 is empty.
    using TopKillerRow = std::pair<int, int>;

    static constexpr float PopupHideSeconds = 5.0f;

    explicit KillFeed(BattleRoyale& mode) : _mode(mode) {}

    // Hides every log line and board row and empties the board.
    void Clear();
    // Writes the next line of the log, whether or not the match is still playing.
    void ShowLogLine(const std::string& text);
    // Writes the log line of a death while the match is playing; killer may be null.
    void ShowKillLog(Characters::Character* killer, Characters::Character& killed);
    // 0 and 1 show the first-kill message; k shows the streak message of k (the last one for
    // longer streaks).
    void ShowKillMessage(int killStreak);
    // Keeps the killer's row of the top-killers board up to date.
    void OnCharacterMadeKill(BRCharacterObserver& co);
    // The row a full board gives up to a killer with this many kills: the one with the fewest
    // kills (the lowest such row on the board when several tie), and only when the killer has
    // more; -1 when no row is given up.
    static int RowToGiveUp(const std::vector<TopKillerRow>& rows, int kills);

    const std::vector<TopKillerRow>& TopKillersResult() const { return _topKillersResult; }
    int CurrentBattleLogText() const { return _cBattleLogText; }
    bool KillMessageHiding() const { return _fbShowRoutine.IsRunning(); }

    Core::Routine HideKillLog(Core::Ref<Core::GameObject> line);
    Core::Routine HideFBLog(int id);

private:
    BattleRoyale& _mode;
    Core::WaitForSeconds _popupHiderTimer{PopupHideSeconds};
    int _cBattleLogText = 0;
    // The hide timer of each log line's current text.
    std::vector<Core::RoutineHandle> _battleLogHides;
    Core::RoutineHandle _fbShowRoutine;
    std::vector<TopKillerRow> _topKillersResult;
};

} // namespace Modes
