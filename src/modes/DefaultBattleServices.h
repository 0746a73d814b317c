#pragma once

#include "modes/IBattleServices.h"

#include <memory>

namespace Core {
class World;
}

namespace Modes {

// The services a battle has while the loader, ads, analytics and lobby are not there: scenes
// load through the world's scene manager, no ad is shown, level events and the end-screen
// request go to the log.
class DefaultBattleServices : public IBattleServices {
public:
    explicit DefaultBattleServices(Core::World& world) : _world(&world) {}

    // Logs an error when the world has no scene manager or the scene is unknown.
    void LoadScene(const std::string& sceneName) override;
    void CallEndLevelAd(std::function<void()> onClose) override;
    void SendLevelStart(int levelNum, const std::string& mode) override;
    void SendLevelFinish(int levelNum, int progress, const std::string& mode) override;
    void ShowBattleEndScreen() override;

    bool BattleEndScreenRequested() const { return _battleEndScreenRequested; }

private:
    Core::World* _world;
    bool _battleEndScreenRequested = false;
};

// The services a mode uses: the ones its scene links, else the world's
// (World::SetService<IBattleServices>), else defaults made on first use.
IBattleServices& ResolveServices(IBattleServices* linked, Core::World& world,
                                 std::unique_ptr<DefaultBattleServices>& fallback);

} // namespace Modes
