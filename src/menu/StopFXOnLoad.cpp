/*
 * Ties a particle effect to scene loads and unloads, both hooked up in Awake. Unloading stops it
 * at once, while loading starts a routine that plays it half a second later; they share the
 * routine's handle.
 */
#include "menu/StopFXOnLoad.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace Menu {

void StopFXOnLoad::Awake() {
    Scenes::SceneManager* scenes = Scenes::SceneManager::Of(GetWorld());
    if (!scenes) {
        Core::Log::Error("StopFXOnLoad '{}' has no scene manager to listen to", Name());
        return;
    }
    _loadedListener = scenes->OnSceneLoaded.AddListener(*this, [this](const std::string&) { OnSceneLoaded(); });
    _unloadedListener = scenes->OnSceneUnloaded.AddListener(*this, [this](const std::string&) { OnSceneUnloaded(); });
}

void StopFXOnLoad::OnSceneUnloaded() {
    StopRoutine(_playR);
    if (Media::ParticleEffect* fx = _fx.Get())
        fx->Stop();
}

void StopFXOnLoad::OnSceneLoaded() {
    // A switched-off object can run no routine; it has no effect to show either.
    if (!_enableOnLoad || !GetGameObject().ActiveInHierarchy())
        return;
    _playR = StartRoutine(PlayLater());
}

Core::Routine StopFXOnLoad::PlayLater() {
    co_await Core::WaitForSeconds(PlayDelaySeconds);
    // Looked up after the wait, since the effect may have been destroyed in the meantime.
    if (Media::ParticleEffect* fx = _fx.Get())
        fx->Play();
}

} // namespace Menu
