/*
 * Runs one scene load at a time. LoadScene and LoadSceneAsync only record a pending operation; the
 * SceneSwitch phase callback then counts frames for a background load and finally swaps the scenes
 * through Activate.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Scenes {

// At least one frame, which also keeps the progress division away from zero.
SceneManager::SceneManager(Core::World& world, int loadFrames) : _world(world), _loadFrames(std::max(1, loadFrames)) {
    _phaseCallback = _world.AddPhaseCallback(Core::FramePhase::SceneSwitch, [this] { OnSceneSwitchPhase(); });
    _world.SetService<SceneManager>(this);
}

SceneManager::~SceneManager() {
    _world.RemovePhaseCallback(_phaseCallback);
    // Another manager may have registered itself since; its entry is left alone.
    if (_world.GetService<SceneManager>() == this)
        _world.SetService<SceneManager>(nullptr);
}

void SceneManager::Register(const std::string& name, Builder build) { _builders[name] = std::move(build); }

bool SceneManager::CanLoad(const std::string& name) const {
    if (!HasScene(name)) {
        Core::Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
        return false;
    }
    if (_pending) {
        Core::Log::Error("Scene '{}' couldn't be loaded while '{}' is still loading", name, _pending->SceneName());
        return false;
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!CanLoad(name))
        return nullptr;
    _pending = std::make_shared<AsyncOperation>(name);
    _pendingImmediate = false;
    return _pending;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!CanLoad(name))
        return false;
    _pending = std::make_shared<AsyncOperation>(name);
    // Skips the frame count. The operation is never handed out, so nobody can hold back its
    // activation.
    _pendingImmediate = true;
    return true;
}

void SceneManager::OnSceneSwitchPhase() {
    if (!_pending)
        return;
    AsyncOperation& op = *_pending;
    // Progress is shown for a whole frame at 0.9 before the scene takes over.
    if (!_pendingImmediate && op._framesLoaded < _loadFrames) {
        ++op._framesLoaded;
        // With three load frames this gives 0.3, 0.6 and 0.9; the fourth pass goes on to activate.
        op._progress = 0.9f * static_cast<float>(op._framesLoaded) / static_cast<float>(_loadFrames);
        return;
    }
    if (!op.AllowSceneActivation)
        return;
    // Clearing the pending slot first lets a builder or listener start the next load from inside
    // Activate, while this pointer keeps the operation alive until OnCompleted has returned.
    std::shared_ptr<AsyncOperation> keep = std::move(_pending);
    _pending = nullptr;
    Activate(*keep);
}

void SceneManager::Activate(AsyncOperation& operation) {
    const std::string oldName = _activeName;
    _world.UnloadScene(_world.ActiveSceneId());
    if (!oldName.empty())
        OnSceneUnloaded.Invoke(oldName);

    _world.SetActiveSceneId(_world.CreateSceneId());
    _activeName = operation.SceneName();
    _world.MarkLevelLoaded();
    // CanLoad checked the name and builders are never removed, so the lookup succeeds. Registering
    // the name again during the load means the newer builder runs.
    _builders.at(_activeName)(_world);
    OnSceneLoaded.Invoke(_activeName);

    operation._progress = 1.0f;
    operation._isDone = true;
    operation.OnCompleted.Invoke();
}

} // namespace Scenes
