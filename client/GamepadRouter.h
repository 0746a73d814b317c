#pragma once

#include "client/GamepadInput.h"
#include "client/PauseMenu.h"
#include "client/UiFocus.h"

namespace Characters {
class InputReader;
}

namespace Client {

// Where a frame of the gamepads goes. In a battle the stick steers (through the input relay,
// only when it moves, so the keyboard's steps are not held down), A or the right trigger
// attacks and B or the left trigger fires the ability, unless the d-pad has put a focus on
// the screen (a reward window): then A clicks it. Elsewhere the d-pad moves the focus, A clicks
// (its first press only shows the focus) and B goes back. Start pauses; an open pause menu
// or an ad takes the pad whole.
class GamepadRouter {
public:
    struct Situation {
        bool Battle = false;    // pausing is available: the player is fighting
        bool PauseOpen = false; // the pause menu is up
        bool AdShowing = false;
        Characters::InputReader* Relay = nullptr;
    };
    struct Requests {
        bool TogglePause = false;
        bool Back = false; // as Escape outside a battle
        bool CloseAd = false;
        PausePad Pause;
    };

    Requests Apply(const GamepadInput& pad, const Situation& situation, const UiFrame& ui, UiFocus& focus);

private:
    Core::Vector2 _stick;
};

} // namespace Client
