/*
 * Pads the battle with invented kills, run as a routine on the mode. The routine uses this object
 * after each wait, so the field must outlive it.
 */
#include "modes/SimulatedField.h"

#include "modes/BattleRoyale.h"
#include "platform/core/World.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace Modes {

void SimulatedField::Start(int stage) { _mode.StartRoutine(FakeBattle(EnemiesCount(stage))); }

int SimulatedField::EnemiesCount(int stage) const {
    const int enemies = _mode._valuesBalancer ? _mode._valuesBalancer->EnemiesOnMapCount(stage) : 0;
    return std::max(enemies, _mode._maxBotsOnSceneCount);
}

Core::Routine SimulatedField::FakeBattle(int maxEnemiesCount) {
    Core::Random& random = _mode.GetWorld().GetRandom();
    co_await Core::WaitForSeconds(static_cast<float>(random.Range(10, 13)));
    // The extra 1 is the player. With 30 enemies and 9 active characters, 31 - kills > 9 holds
    // until the count reaches 22. Both sides are read afresh on each pass, so changes during a
    // wait move the end.
    while (maxEnemiesCount + 1 - _mode.Info().GlobalKillsCount > _mode.ActiveCharactersCount()) {
        co_await Core::WaitForSeconds(static_cast<float>(random.Range(0, 2)));
        ++_mode.Info().GlobalKillsCount;
        _mode.RefreshAlivesCount();
        const Progression::ValuesBalancer* balancer = _mode._valuesBalancer;
        const std::string killer = balancer ? balancer->GetEnemyName(0) : "Player";
        const std::string killed = balancer ? balancer->GetEnemyName(0) : "Player";
        _mode.GetKillFeed().ShowLogLine(fmt::format("{} killed {}.", killer, killed));
    }
}

} // namespace Modes
