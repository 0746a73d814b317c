#pragma once

#include <functional>
#include <string>

namespace Modes {

// What the battle-royale mode asks of the game around it when a stage starts and ends: scene
// changes (through the scene loader and its loading screen), the end-of-level ad, the level
// events for analytics and the lobby's end-of-battle screen. The mode uses the services its
// scene links, else the world's (World::SetService<IBattleServices>), else a
// DefaultBattleServices of its own.
class IBattleServices {
public:
    virtual ~IBattleServices() = default;

    virtual void LoadScene(const std::string& sceneName) = 0;
    // Runs onClose once the ad is over, or at once when no ad is shown.
    virtual void CallEndLevelAd(std::function<void()> onClose) = 0;
    virtual void SendLevelStart(int levelNum, const std::string& mode) = 0;
    virtual void SendLevelFinish(int levelNum, int progress, const std::string& mode) = 0;
    // The lobby opens its end-of-battle screen when it next starts.
    virtual void ShowBattleEndScreen() = 0;
};

} // namespace Modes
