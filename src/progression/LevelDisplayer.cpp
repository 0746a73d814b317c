/*
 * Copies the level system's numbers into whichever widgets are set, once when a system is assigned
 * and then repeatedly from a routine begun in Start.
 */
#include "progression/LevelDisplayer.h"

#include <fmt/format.h>

namespace Progression {

void LevelDisplayer::SetLevelSystem(LevelSystem* levelSystem) {
    _levelSystem = levelSystem;
    Refesh();
}

void LevelDisplayer::Refesh() {
    LevelSystem* system = _levelSystem.Get();
    if (!system)
        return;
    const int level = system->Level();
    const int exp = system->Exp();
    const int needed = system->ExpToLevelUp();
    // Levels are stored from 0: level 0 with 3 of 10 experience shows 1 and 2 in the blobs,
    // "3/10", "Level 1" and a bar at 0.3.
    if (_leftBlob)
        _leftBlob->SetContent(std::to_string(level + 1));
    if (_rightBlob)
        _rightBlob->SetContent(std::to_string(level + 2));
    if (_expText)
        _expText->SetContent(fmt::format("{}/{}", exp, needed));
    if (_curLevelText)
        _curLevelText->SetContent(fmt::format("Level {}", level + 1));
    if (_levelSlider)
        _levelSlider->SetValue(static_cast<float>(exp) / static_cast<float>(needed));
}

void LevelDisplayer::Start() { StartRoutine(RefreshLoop()); }

Core::Routine LevelDisplayer::RefreshLoop() {
    for (;;) {
        Refesh();
        co_await Core::WaitForSeconds(RefreshSeconds);
    }
}

} // namespace Progression
