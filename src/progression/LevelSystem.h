#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Progression {

class ValuesBalancer;

// A character's in-match experience and level (0-based; shown to the player as level + 1).
// Every level gained raises OnNewLevel once, after all levels of one gain are applied, so a
// listener always reads the final level.
class LevelSystem : public Core::Component {
public:
    // Designer field: gives the experience curve.
    ValuesBalancer* _valuesBalancer = nullptr;

    // Raised once for every level gained.
    Core::Event<LevelSystem> OnNewLevel;

    // Experience collected toward the next level.
    int Exp() const { return _exp; }
    void SetExp(int value) { _exp = value; }
    int Level() const { return _level; }
    // Stores the level, then runs the level check.
    void SetLevel(int value);
    // Experience the current level needs to go up: RequiredExpForLevel(level + 1).
    int ExpToLevelUp() const;

    virtual void AddExp(int exp);
    // Takes every level the experience pays for, then raises OnNewLevel once per level.
    void CheckExp();
    // Back to level 0 with no experience; raises nothing.
    void ResetLevel();

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_valuesBalancer", &LevelSystem::_valuesBalancer),
                            Core::Field("OnNewLevel", &LevelSystem::OnNewLevel));
    }

private:
    int _exp = 0;
    int _level = 0;
};

} // namespace Progression
