#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"

#include <string>
#include <utility>
#include <vector>

namespace Menu {

// The run's sounds that belong to no character: the click of every control the user works,
// and the music loop of the scene being played. Lives on an object kept across loads.
class SoundBoard : public Core::Component {
public:
    static constexpr const char* ClickSound = "ui/click";

    // Designer fields.
    // Plays the clicks; its output is the UI group.
    Core::Ref<Media::AudioSource> _ui;
    // Loops the music; its output is the music group.
    Core::Ref<Media::AudioSource> _music;
    // (scene name, loop) pairs; a scene without one keeps the loop that plays.
    std::vector<std::pair<std::string, std::string>> _sceneMusic;

    // The loop the board plays in a scene: "" when the list names none.
    std::string MusicFor(const std::string& scene) const;

    // Listens to the world's UI feedback and to scene loads.
    void Awake() override;
    void Start() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_ui", &SoundBoard::_ui), Core::Field("_music", &SoundBoard::_music),
                            Core::Field("_sceneMusic", &SoundBoard::_sceneMusic));
    }

private:
    void PlayMusicOf(const std::string& scene);
};

} // namespace Menu
