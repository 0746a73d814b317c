#pragma once

#include "modes/IBattleServices.h"

namespace Core {
class World;
}

namespace App {

// What the battle and the hub ask of the game around them, answered by the run's loader, ad
// manager, analytics manager and lobby.
class GameServices : public Modes::IBattleServices {
public:
    explicit GameServices(Core::World& world) : _world(&world) {}

    void LoadScene(const std::string& sceneName) override;
    // Through the ad manager; without one, onClose runs at once.
    void CallEndLevelAd(std::function<void()> onClose) override;
    void SendLevelStart(int levelNum, const std::string& mode) override;
    void SendLevelFinish(int levelNum, int progress, const std::string& mode) override;
    void ShowBattleEndScreen() override;

private:
    Core::World* _world;
};

} // namespace App
