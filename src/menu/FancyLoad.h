#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/AsyncOperation.h"

#include <memory>
#include <string>

namespace Menu {

// The scene loader: every scene change goes through it. One loader lives for the whole run on
// an object kept across loads; a loader that arrives with a later scene removes itself. While a
// load runs it shows its loading screen.
//
// The load state (_sceneToLoad, _asyncLoad) is the run's, not the loader's: LoadScene works
// without a live loader (only without the screen), and LoadProcent keeps describing the last
// load. A program has one world, so only tests need ResetForTests.
class FancyLoad : public Core::Component {
public:
    // Designer field: shown while a load runs.
    Core::Ref<Core::GameObject> _loadingScreen;

    // Starts loading the scene in the background in place of the current one, in the live
    // loader's world (else the current world). False, with the reason in the log, when the
    // world has no scene manager or the manager refuses (unknown name, a load already
    // pending); the state of the running load is then left as it was.
    static bool LoadScene(const std::string& sceneName);
    // The last load's progress, scaled so the loaded data reads 1: progress / 0.9, at most 1;
    // 0 before any load.
    static float LoadProcent();

    // The live loader, or null.
    static FancyLoad* Instance() { return _instance.Get(); }
    static const std::string& SceneToLoad() { return _sceneToLoad; }
    static const std::shared_ptr<Scenes::AsyncOperation>& AsyncLoad() { return _asyncLoad; }
    // Forgets the loader and the last load (tests build a fresh world per case).
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_loadingScreen", &FancyLoad::_loadingScreen));
    }

private:
    // Shows the screen now and hides it when the load completes.
    void CoverLoad(Scenes::AsyncOperation& operation);
    void SetScreenShown(bool shown);

    static inline Core::Ref<FancyLoad> _instance;
    static inline std::string _sceneToLoad;
    static inline std::shared_ptr<Scenes::AsyncOperation> _asyncLoad;
};

} // namespace Menu
