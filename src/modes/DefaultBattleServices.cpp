/*
 * Covers a battle's outside needs with the world's scene manager and the log, and chooses which
 * service object a mode talks to.
 */
#include "modes/DefaultBattleServices.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace Modes {

void DefaultBattleServices::LoadScene(const std::string& sceneName) {
    // No loader screen without the game's services: the scene manager loads in the background.
    Scenes::SceneManager* scenes = Scenes::SceneManager::Of(*_world);
    if (!scenes) {
        Core::Log::Error("Scene '{}' couldn't be loaded: there is no scene manager", sceneName);
        return;
    }
    scenes->LoadSceneAsync(sceneName); // a refusal is logged by the manager
}

void DefaultBattleServices::CallEndLevelAd(std::function<void()> onClose) {
    Core::Log::Info("End-of-level ad: none shown");
    // Whatever the caller planned for after the ad hangs on this callback, so it runs before the
    // call returns; invoking an empty std::function would throw.
    if (onClose)
        onClose();
}

void DefaultBattleServices::SendLevelStart(int levelNum, const std::string& mode) {
    Core::Log::Info("Level start: level {} ({})", levelNum, mode);
}

void DefaultBattleServices::SendLevelFinish(int levelNum, int progress, const std::string& mode) {
    Core::Log::Info("Level finish: level {}, progress {} ({})", levelNum, progress, mode);
}

void DefaultBattleServices::ShowBattleEndScreen() {
    _battleEndScreenRequested = true;
    Core::Log::Info("The lobby will show the end-of-battle screen");
}

// The choice is made anew on each call, so services registered with the world later take over from
// a fallback already made. The caller owns the fallback, and a reference to it lasts only as long
// as that pointer keeps it.
IBattleServices& ResolveServices(IBattleServices* linked, Core::World& world,
                                 std::unique_ptr<DefaultBattleServices>& fallback) {
    if (linked)
        return *linked;
    if (IBattleServices* shared = world.GetService<IBattleServices>())
        return *shared;
    if (!fallback)
        fallback = std::make_unique<DefaultBattleServices>(world);
    return *fallback;
}

} // namespace Modes
