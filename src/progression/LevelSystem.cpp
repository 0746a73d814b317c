#include "progression/LevelSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/ValuesBalancer.h"

#include <limits>

namespace Progression {

void LevelSystem::SetLevel(int value) {
    _level = value;
    CheckExp();
}

int LevelSystem::ExpToLevelUp() const {
    if (!_valuesBalancer) {
        // A level system without its balancer never levels up, rather than crashing the match.
        Core::Log::Error("Level system of '{}' has no values balancer", GetGameObject().Name());
        return std::numeric_limits<int>::max();
    }
    return _valuesBalancer->RequiredExpForLevel(_level + 1);
}

void LevelSystem::AddExp(int exp) {
    _exp += exp;
    CheckExp();
}

void LevelSystem::CheckExp() {
    // Every level of one gain is taken before the first notice, so listeners read the final level.
    int gained = 0;
    for (int required = ExpToLevelUp(); _exp >= required; required = ExpToLevelUp()) {
        _exp -= required;
        ++_level;
        ++gained;
    }
    for (int i = 0; i < gained; ++i)
        OnNewLevel.Invoke();
}

void LevelSystem::ResetLevel() {
    _exp = 0;
    _level = 0;
    CheckExp();
}

} // namespace Progression
