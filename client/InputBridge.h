#pragma once

#include "client/UiPointerRouter.h"
#include "platform/core/Vector2.h"

union SDL_Event;

namespace Characters {
class KeyState;
}

namespace Client {

// Turns the window's events into the game's input: W, A, S, D (and the arrow keys) and the
// mouse buttons into the key state the keyboard linker reads; the left button and every
// finger of a touch screen into pointers on the UI (the joystick, the buttons); and the
// window's own keys into requests: F11 full screen, backquote the console, Escape the pause
// menu, the number keys a reward card.
class InputBridge {
public:
    // The pointer number of the mouse; fingers get their own.
    static constexpr int MousePointer = 0;

    struct Requests {
        bool Quit = false;
        bool FullScreen = false;
        bool Console = false;
        bool Escape = false;
        // A number key 1-9 pressed this frame (0: none): chooses a card of a reward window.
        int Number = 0;
    };

    InputBridge(Characters::KeyState& keys, UiPointerRouter& router) : _keys(keys), _router(router) {}

    // Call before the frame's events: forgets the last frame's presses and requests.
    void BeginFrame();
    // ui: the UI as it was last drawn (what the player aimed at). typing: a text box or the
    // console has the keyboard. menus: a window menu lies over the game and takes the mouse.
    void Handle(const SDL_Event& event, const UiFrame& ui, bool typing, bool menus);
    // Lets go of every key, button and pointer (focus lost, a menu opened).
    void ReleaseAll(const UiFrame& ui);

    const Requests& Get() const { return _requests; }
    // Where the mouse is on the canvas of the given frame.
    Core::Vector2 MouseOnCanvas(const UiFrame& ui) const { return ui.Canvas.FromWindow(_mouse); }

private:
    void OnKey(const SDL_Event& event, bool typing);
    void OnMouseButton(const SDL_Event& event, const UiFrame& ui, bool menus);
    void OnFinger(const SDL_Event& event, const UiFrame& ui, bool menus);

    Characters::KeyState& _keys;
    UiPointerRouter& _router;
    Requests _requests;
    Core::Vector2 _mouse;
    // The left button's press went to the world, so its release does too.
    bool _leftToWorld = false;
};

} // namespace Client
