#pragma once

#include "characters/KeyBindings.h"
#include "client/UiPointerRouter.h"
#include "platform/core/Vector2.h"

#include <SDL_scancode.h>
#include <array>

union SDL_Event;

namespace Characters {
class KeyState;
}

namespace Client {

// Turns the window's events into the game's input: the keys the player bound to moving,
// attacking and the ability (W, A, S, D, Space and E at first; the arrow keys steer too) and the
// mouse buttons into the key state the keyboard linker reads; the left button and every
// finger of a touch screen into pointers on the UI (the joystick, the buttons); and the
// window's own keys into requests: F11 full screen, the console key (backquote) the console,
// the pause key (Escape) the pause menu, the number keys a reward card. While the settings wait
// for a key to bind, the next key pressed goes to them.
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

    // The player's keys; null: the default keys.
    void SetBindings(Characters::KeyBindings* bindings) { _bindings = bindings; }
    // The key a scancode names (None for keys no binding can name).
    static Characters::Key KeyOf(SDL_Scancode code);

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
    bool Capture(SDL_Scancode code);
    const Characters::KeyBindings& Bindings() const;
    void OnMouseButton(const SDL_Event& event, const UiFrame& ui, bool menus);
    void OnFinger(const SDL_Event& event, const UiFrame& ui, bool menus);

    Characters::KeyState& _keys;
    UiPointerRouter& _router;
    Characters::KeyBindings* _bindings = nullptr;
    Characters::KeyBindings _defaults;
    // Keys whose press a capture took, so their release is not the game's either.
    std::array<bool, SDL_NUM_SCANCODES> _captured{};
    Requests _requests;
    Core::Vector2 _mouse;
    // The left button's press went to the world, so its release does too.
    bool _leftToWorld = false;
};

} // namespace Client
