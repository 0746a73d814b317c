#pragma once

#include "platform/core/Event.h"

#include <string>

namespace Scenes {

class SceneManager;

// The progress of a background scene load: 0 up to 0.9 while loading, 1 once the scene is
// active, then OnCompleted is raised.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _isDone; }

    // While false, a finished load waits at 0.9 instead of replacing the active scene.
    bool AllowSceneActivation = true;
    Core::Event<SceneManager> OnCompleted;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _isDone = false;
    int _framesLoaded = 0;
};

} // namespace Scenes
