#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/AsyncOperation.h"

#include <memory>
#include <string>

namespace Menu {

// The scene loader: every scene change goes through it. One loader lives for the world's whole
// run on an object kept across loads; a loader that arrives with a later scene removes itself.
// While a load runs it shows its loading screen.
//
// The load state (the scene to load, the running load) is the world's, not the loader's:
// LoadScene works without a live loader (only without the screen), and LoadProcent keeps
// describing the last load.
class FancyLoad : public Core::Component {
public:
    // Designer field: shown while a load runs.
    Core::Ref<Core::GameObject> _loadingScreen;

    // Starts loading the scene in the background in place of the world's current one. False,
    // with the reason in the log, when the world has no scene manager or the manager refuses
    // (unknown name, a load already pending); the state of the running load is then left as it
    // was.
    static bool LoadScene(Core::World& world, const std::string& sceneName);
    // The last load's progress, scaled so the loaded data reads 1: progress / 0.9, at most 1;
    // 0 before any load.
    static float LoadProcent(Core::World& world);

    // The world's live loader, or null.
    static FancyLoad* Instance(Core::World& world);
    static const std::string& SceneToLoad(Core::World& world);
    static const std::shared_ptr<Scenes::AsyncOperation>& AsyncLoad(Core::World& world);

    void Awake() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_loadingScreen", &FancyLoad::_loadingScreen));
    }

private:
    // Shows the screen now and hides it when the load completes.
    void CoverLoad(Scenes::AsyncOperation& operation);
    void SetScreenShown(bool shown);
};

} // namespace Menu
