#pragma once

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/scene/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Scenes {

// Scenes by name. A scene is a builder that creates the scene's objects in the World; loading
// one replaces the active scene (objects kept across loads stay). Loads take effect at the
// scene-switch point of the frame, so no frame is ever cut in half.
class SceneManager {
public:
    using Builder = std::function<void(Core::World&)>;

    // loadFrames: how many frames a background load takes before the scene can activate.
    explicit SceneManager(Core::World& world, int loadFrames = 3);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager registered with the world, if any.
    static SceneManager* Of(Core::World& world) { return world.GetService<SceneManager>(); }

    void Register(const std::string& name, Builder build);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }
    // Empty until the first scene is loaded.
    const std::string& ActiveSceneName() const { return _activeName; }

    // Starts loading in the background; null (with an error in the log) for an unknown name
    // or while another load is pending.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene at the end of the current frame.
    bool LoadScene(const std::string& name);
    bool IsLoading() const { return _pending != nullptr; }

    // Raised with the scene's name after its objects were created (before their Start).
    Core::Event<SceneManager, const std::string&> OnSceneLoaded;
    // Raised with the old scene's name after its objects were destroyed.
    Core::Event<SceneManager, const std::string&> OnSceneUnloaded;

private:
    bool CanLoad(const std::string& name) const;
    void OnSceneSwitchPhase();
    void Activate(AsyncOperation& operation);

    Core::World& _world;
    int _loadFrames;
    int _phaseCallback;
    std::map<std::string, Builder> _builders;
    std::string _activeName;
    std::shared_ptr<AsyncOperation> _pending;
    bool _pendingImmediate = false;
};

} // namespace Scenes
