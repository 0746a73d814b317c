/*
 * Plays a click for each UI feedback event and switches the music as scenes change. Awake
 * subscribes to both events; Start and the load listener pass a scene name to PlayMusicOf, which
 * looks up its loop and restarts the source only if needed.
 */
#include "menu/SoundBoard.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiFeedback.h"

namespace Menu {

namespace {

// Long enough that a loop never counts as having ended between two checks.
constexpr float LoopLength = 3600.0f;

} // namespace

std::string SoundBoard::MusicFor(const std::string& scene) const {
    for (const auto& [name, loop] : _sceneMusic)
        if (name == scene)
            return loop;
    return {};
}

void SoundBoard::Awake() {
    if (UI::UiFeedback* feedback = UI::UiFeedback::Of(GetWorld()))
        feedback->OnClick.AddListener(*this, [this] {
            if (Media::AudioSource* ui = _ui.Get())
                ui->PlayOneShot({ClickSound, 0.0f});
        });
    if (Scenes::SceneManager* scenes = Scenes::SceneManager::Of(GetWorld()))
        scenes->OnSceneLoaded.AddListener(*this, [this](const std::string& scene) { PlayMusicOf(scene); });
}

// Covers the scene already active by now, for which no further load event may come.
void SoundBoard::Start() {
    if (Scenes::SceneManager* scenes = Scenes::SceneManager::Of(GetWorld()))
        PlayMusicOf(scenes->ActiveSceneName());
}

void SoundBoard::PlayMusicOf(const std::string& scene) {
    Media::AudioSource* music = _music.Get();
    const std::string loop = MusicFor(scene);
    // Two scenes sharing a loop play it through without a restart; a stopped source starts again.
    if (!music || loop.empty() || (music->Clip().Name == loop && music->IsPlaying()))
        return;
    music->_loop = true;
    music->SetClip({loop, LoopLength});
    music->Play();
}

} // namespace Menu
