#include "menu/DontDestroyWhileOnCurrentScene.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <functional>

namespace Menu {

bool DontDestroyWhileOnCurrentScene::IsKept(std::size_t hash) {
    return std::find(_existingObjects.begin(), _existingObjects.end(), hash) != _existingObjects.end();
}

void DontDestroyWhileOnCurrentScene::Awake() {
    if (_uniqId.empty()) {
        Core::Log::Error("{} should have uniq id!", GetGameObject().Name());
        return;
    }
    const std::size_t hash = std::hash<std::string>{}(_uniqId);
    if (IsKept(hash)) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Register(hash);
}

void DontDestroyWhileOnCurrentScene::Register(std::size_t hash) {
    if (Scenes::SceneManager* scenes = Scenes::SceneManager::Of(GetWorld()))
        _sceneLoadedListener =
            scenes->OnSceneLoaded.AddListener(*this, [this](const std::string& name) { OnSceneLoaded(name); });
    else
        Core::Log::Error("'{}' is kept across loads but the world has no scene manager to follow",
                         GetGameObject().Name());
    _hash = hash;
    _registered = true;
    _existingObjects.push_back(hash);
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void DontDestroyWhileOnCurrentScene::OnSceneLoaded(const std::string& sceneName) {
    if (std::find(_scenes.begin(), _scenes.end(), sceneName) == _scenes.end())
        GetWorld().Destroy(GetGameObject());
}

void DontDestroyWhileOnCurrentScene::OnDestroy() {
    if (!_registered)
        return;
    if (auto it = std::find(_existingObjects.begin(), _existingObjects.end(), _hash); it != _existingObjects.end())
        _existingObjects.erase(it);
    _registered = false;
}

void DontDestroyWhileOnCurrentScene::CopyDesignerFields(const Core::Component& source,
                                                        const Core::CloneContext& /*context*/) {
    const auto& s = static_cast<const DontDestroyWhileOnCurrentScene&>(source);
    _uniqId = s._uniqId;
    _scenes = s._scenes;
}

} // namespace Menu
