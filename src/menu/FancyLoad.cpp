#include "menu/FancyLoad.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace Menu {

namespace {

// The engine reports a load's progress up to 0.9 while the data loads, 1 once the scene is on.
constexpr float LoadedProgress = 0.9f;

// What the world's loads share, kept across scene loads.
struct LoadState {
    Core::Ref<FancyLoad> Loader;
    std::string SceneToLoad;
    std::shared_ptr<Scenes::AsyncOperation> AsyncLoad;
};

LoadState& StateOf(Core::World& world) { return world.Service<LoadState>(); }

} // namespace

FancyLoad* FancyLoad::Instance(Core::World& world) { return StateOf(world).Loader.Get(); }

const std::string& FancyLoad::SceneToLoad(Core::World& world) { return StateOf(world).SceneToLoad; }

const std::shared_ptr<Scenes::AsyncOperation>& FancyLoad::AsyncLoad(Core::World& world) {
    return StateOf(world).AsyncLoad;
}

bool FancyLoad::LoadScene(Core::World& world, const std::string& sceneName) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::Of(world);
    if (!scenes) {
        Core::Log::Error("Scene '{}' couldn't be loaded: there is no scene manager", sceneName);
        return false;
    }
    std::shared_ptr<Scenes::AsyncOperation> operation = scenes->LoadSceneAsync(sceneName);
    if (!operation)
        return false; // the manager said why
    LoadState& state = StateOf(world);
    state.SceneToLoad = sceneName;
    state.AsyncLoad = std::move(operation);
    if (FancyLoad* loader = state.Loader.Get())
        loader->CoverLoad(*state.AsyncLoad);
    return true;
}

float FancyLoad::LoadProcent(Core::World& world) {
    const std::shared_ptr<Scenes::AsyncOperation>& load = AsyncLoad(world);
    if (!load)
        return 0.0f;
    // Progress jumps from 0.9 to 1 at activation; capped so the screen never reads over 100%.
    return std::min(load->Progress() / LoadedProgress, 1.0f);
}

void FancyLoad::Awake() {
    if (FancyLoad* live = Instance(GetWorld()); live && live != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    StateOf(GetWorld()).Loader = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void FancyLoad::OnDestroy() {
    if (Instance(GetWorld()) == this)
        StateOf(GetWorld()).Loader.Reset();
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
