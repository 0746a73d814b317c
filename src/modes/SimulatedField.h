#pragma once

#include "platform/core/Routine.h"

namespace Modes {

class BattleRoyale;

// The rest of the battle's field beyond the few real bots: a routine on the mode invents kills
// between made-up contestants, writes them into the kill log and lowers the alive counter until
// it matches the real characters still standing. It changes no character, only the match
// state's kill count.
class SimulatedField {
public:
    explicit SimulatedField(BattleRoyale& mode) : _mode(mode) {}

    // Starts inventing the stage's kills; it is not stopped by the end of the match.
    void Start(int stage);
    // The enemies a stage counts: the balancing's, and never fewer than the real bots, so the
    // counter never drops below the characters still standing.
    int EnemiesCount(int stage) const;

    Core::Routine FakeBattle(int maxEnemiesCount);

private:
    BattleRoyale& _mode;
};

} // namespace Modes
