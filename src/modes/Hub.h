#pragma once

#include "modes/CharacterObserver.h"
#include "modes/GameMode.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace Characters {
class Character;
class PlayerCharacterInput;
} // namespace Characters
namespace Core {
class GameObject;
}
namespace Media {
class VirtualCamera;
}
namespace Physics {
class Collider;
}
namespace Progression {
class ValuesBalancer;
}
namespace UI {
class Button;
}

namespace Modes {

class DefaultBattleServices;
class IBattleServices;

// The calm scene between two battle stages. The player's character arrives from the won stage
// (or is made from the template), is healed to full and walks into one of three zones: the
// healer (which offers the buy-heal button), the way back to the menu, or the next stage.
// Nothing fights here and the mode never ends by itself.
class Hub : public GameMode<CharacterObserver> {
public:
    Hub();
    ~Hub() override;

    // Designer fields.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    Core::Ref<Core::GameObject> _playerTemplate;
    Core::Ref<Characters::PlayerCharacterInput> _inputUI;
    Core::Ref<Media::VirtualCamera> _camera;
    std::string _menuSceneName = "Menu";
    Core::Ref<UI::Button> _buyHill;
    // Scene changes go through these; null: the world's, else defaults.
    IBattleServices* _services = nullptr;

    // Zone handlers, bound to the volumes' enter and exit events; each ignores a collider
    // that carries no Character.
    void EnterHillerTrigger(Physics::Collider& collider);
    void ExitHillerTrigger(Physics::Collider& collider);
    void EnterMenuTrigger(Physics::Collider& collider);
    void EnterBattleTrigger(Physics::Collider& collider);
    // The pause menu's way out: as the menu zone does, with the time running again.
    void LeaveFromPause();

    Characters::Character* Player() const { return _player.Get(); }

    static constexpr auto DesignerFields() {
        return Core::Fields(
            GameMode<CharacterObserver>::DesignerFields(), Core::Field("_valuesBalancer", &Hub::_valuesBalancer),
            Core::Field("_playerTemplate", &Hub::_playerTemplate), Core::Field("_inputUI", &Hub::_inputUI),
            Core::Field("_camera", &Hub::_camera), Core::Field("_menuSceneName", &Hub::_menuSceneName),
            Core::Field("_buyHill", &Hub::_buyHill), Core::Field("_services", &Hub::_services));
    }

protected:
    void OnStartGame() override;
    bool CheckForEnd() override { return false; }
    void OnEndGame() override {}

private:
    // Gives the battle up and goes to the menu, taking the character out.
    void LeaveToMenu(Characters::Character& character);

    Characters::Character* ArrivingPlayer();
    void ShowBuyHill(bool visible);
    IBattleServices& Services();

    Core::Ref<Characters::Character> _player;
    std::unique_ptr<DefaultBattleServices> _defaultServices;
};

} // namespace Modes
