/*
 * Keeps one copy of an object alive across scene loads while the loaded scene is in its list.
 * Awake looks the hash of the object's id up in a list held by the world, destroys a duplicate and
 * registers the first copy; each later load then decides whether it stays. OnDestroy gives the
 * entry back, so a new copy can register afterwards.
 */
#include "menu/DontDestroyWhileOnCurrentScene.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <functional>

namespace Menu {

namespace {

// The ids kept in the world, across scene loads.
struct KeptIds {
    std::vector<std::size_t> Hashes;
};

} // namespace

std::vector<std::size_t>& DontDestroyWhileOnCurrentScene::KeptIn(Core::World& world) {
    return world.Service<KeptIds>().Hashes;
}

const std::vector<std::size_t>& DontDestroyWhileOnCurrentScene::ExistingObjects(Core::World& world) {
    return KeptIn(world);
}

bool DontDestroyWhileOnCurrentScene::IsKept(std::size_t hash) {
    const std::vector<std::size_t>& kept = KeptIn(GetWorld());
    return std::find(kept.begin(), kept.end(), hash) != kept.end();
}

void DontDestroyWhileOnCurrentScene::Awake() {
    if (_uniqId.empty()) {
        Core::Log::Error("{} should have uniq id!", GetGameObject().Name());
        return;
    }
    const std::size_t hash = std::hash<std::string>{}(_uniqId);
    // The copy already kept wins: loading its scene again creates a second one with the same id,
    // which is destroyed here before it registers.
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
    // Stored so that OnDestroy erases this same entry even if _uniqId has changed by then.
    _hash = hash;
    _registered = true;
    KeptIn(GetWorld()).push_back(hash);
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void DontDestroyWhileOnCurrentScene::OnSceneLoaded(const std::string& sceneName) {
    // An empty _scenes matches no name, so the object goes at the first load reported.
    if (std::find(_scenes.begin(), _scenes.end(), sceneName) == _scenes.end())
        GetWorld().Destroy(GetGameObject());
}

void DontDestroyWhileOnCurrentScene::OnDestroy() {
    // Only a registered object owns an entry; a duplicate turned away in Awake, or an object
    // without an id, has none to give back.
    if (!_registered)
        return;
    std::vector<std::size_t>& kept = KeptIn(GetWorld());
    if (auto it = std::find(kept.begin(), kept.end(), _hash); it != kept.end())
        kept.erase(it);
    _registered = false;
}

} // namespace Menu
