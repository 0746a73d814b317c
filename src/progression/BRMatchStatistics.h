#pragma once

#include "platform/store/Record.h"

namespace Modes {

// The result of the last battle, kept under "LBRStatistics" and shown by the lobby's
// end-of-battle screen. The battle-royale mode fills one record per battle across its stages.
struct BRMatchStatistics {
    // Wall-clock seconds from the end of each stage's countdown to that stage's end, summed.
    float PlayTime = 0.0f;
    // The player character's in-match level at the end of the battle.
    int LocalLevel = 0;
    // The player's kills, summed over the stages.
    int KillsCount = 0;
    // The player survived the third stage.
    bool WasLastBattleWinned = false;

    // The store's form: one field per member, named and ordered as above.
    Store::Record ToRecord() const;
    // Reads the fields by name; a missing or mistyped field stays zero (with a warning), so a
    // save written by another version still loads.
    static BRMatchStatistics FromRecord(const Store::Record& record);

    bool operator==(const BRMatchStatistics&) const = default;
};

} // namespace Modes
