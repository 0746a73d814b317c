#include "menu/FancyLoad.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace Menu {

namespace {

// The engine reports a load's progress up to 0.9 while the data loads, 1 once the scene is on.
constexpr float LoadedProgress = 0.9f;

} // namespace

bool FancyLoad::LoadScene(const std::string& sceneName) {
    FancyLoad* loader = Instance();
    Core::World* world = loader ? &loader->GetWorld() : Core::World::Current();
    Scenes::SceneManager* scenes = world ? Scenes::SceneManager::Of(*world) : nullptr;
    if (!scenes) {
        Core::Log::Error("Scene '{}' couldn't be loaded: there is no scene manager", sceneName);
        return false;
    }
    std::shared_ptr<Scenes::AsyncOperation> operation = scenes->LoadSceneAsync(sceneName);
    if (!operation)
        return false; // the manager said why
    _sceneToLoad = sceneName;
    _asyncLoad = std::move(operation);
    if (loader)
        loader->CoverLoad(*_asyncLoad);
    return true;
}

float FancyLoad::LoadProcent() {
    if (!_asyncLoad)
        return 0.0f;
    // Progress jumps from 0.9 to 1 at activation; capped so the screen never reads over 100%.
    return std::min(_asyncLoad->Progress() / LoadedProgress, 1.0f);
}

void FancyLoad::ResetForTests() {
    _instance.Reset();
    _sceneToLoad.clear();
    _asyncLoad.reset();
}

void FancyLoad::Awake() {
    if (FancyLoad* live = Instance(); live && live != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    _instance = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void FancyLoad::OnDestroy() {
    if (Instance() == this)
        _instance.Reset();
}

void FancyLoad::CoverLoad(Scenes::AsyncOperation& operation) {
    SetScreenShown(true);
    // Tied to this loader, so a loader gone before the load completes is never called.
    operation.OnCompleted.AddListener(*this, [this] { SetScreenShown(false); });
}

void FancyLoad::SetScreenShown(bool shown) {
    if (Core::GameObject* screen = _loadingScreen.Get())
        screen->SetActive(shown);
}

} // namespace Menu
