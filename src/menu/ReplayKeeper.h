#pragma once

#include <string>

namespace Menu {

// Keeps the battle just played as a replay the player can watch again or send with a bug
// report: the window records every run and registers one as a world service. The lobby's
// end-of-battle screen has its "Save replay" button only in a game that has one.
class IReplayKeeper {
public:
    virtual ~IReplayKeeper() = default;
    // Writes the replay; what to tell the player ("Replay saved: ...", or why it was not).
    virtual std::string SaveReplay() = 0;
};

} // namespace Menu
