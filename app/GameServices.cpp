/*
 * Passes each request on to a menu or service function together with the world given at
 * construction, the only state held here.
 */
#include "GameServices.h"

#include "menu/FancyLoad.h"
#include "menu/Lobby.h"
#include "services/AdsWork.h"
#include "services/EventSenderManager.h"

namespace App {

void GameServices::LoadScene(const std::string& sceneName) { Menu::FancyLoad::LoadScene(*_world, sceneName); }

void GameServices::CallEndLevelAd(std::function<void()> onClose) {
    // The manager is looked up on every call. An empty onClose is skipped, since calling an empty
    // std::function throws.
    if (Services::AdsWork* ads = Services::AdsWork::Manager(*_world))
        ads->CallEndLevelAd(std::move(onClose));
    else if (onClose)
        onClose();
}

void GameServices::SendLevelStart(int levelNum, const std::string& mode) {
    Services::EventSenderManager::SendLevelStart(*_world, levelNum, mode);
}

void GameServices::SendLevelFinish(int levelNum, int progress, const std::string& mode) {
    Services::EventSenderManager::SendLevelFinish(*_world, levelNum, progress, mode);
}

void GameServices::ShowBattleEndScreen() { Menu::Lobby::ShowBattleEndScreen(*_world) = true; }

} // namespace App
