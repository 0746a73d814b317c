/*
 * Sorts SDL window, keyboard, mouse and touch events into the game's key state, the UI pointer
 * router and one-frame requests for the window. BeginFrame must run before a frame's events, since
 * Handle adds to what it clears. Keys go first to a waiting rebind, then to requests, then through
 * the bindings to game key codes. Pointers go to the UI router, and a left click it does not take
 * becomes a game mouse press. Releases are let through even while typing or menus block presses,
 * so nothing stays held.
 */
#include "client/InputBridge.h"

#include "characters/KeyState.h"

#include <SDL.h>
#include <optional>

namespace Client {

namespace {

// What a bound action does in the key state the keyboard linker reads.
std::optional<Characters::KeyCode> CodeOfAction(Characters::InputAction action) {
    switch (action) {
    case Characters::InputAction::MoveUp:
        return Characters::KeyCode::W;
    case Characters::InputAction::MoveDown:
        return Characters::KeyCode::S;
    case Characters::InputAction::MoveLeft:
        return Characters::KeyCode::A;
    case Characters::InputAction::MoveRight:
        return Characters::KeyCode::D;
    case Characters::InputAction::Attack:
        return Characters::KeyCode::Attack;
    case Characters::InputAction::Ability:
        return Characters::KeyCode::Ability;
    default:
        return std::nullopt; // pause and console are the window's requests
    }
}

// Keys that work whatever is bound, unless the player gave them to an action: the arrows steer,
// M switches the monster in test builds.
std::optional<Characters::KeyCode> FixedCode(SDL_Scancode code) {
    // Used only when the key has no bound action, and it feeds the same key codes as the bound
    // movement keys.
    switch (code) {
    case SDL_SCANCODE_UP:
        return Characters::KeyCode::W;
    case SDL_SCANCODE_DOWN:
        return Characters::KeyCode::S;
    case SDL_SCANCODE_LEFT:
        return Characters::KeyCode::A;
    case SDL_SCANCODE_RIGHT:
        return Characters::KeyCode::D;
    case SDL_SCANCODE_M:
        return Characters::KeyCode::M;
    default:
        return std::nullopt;
    }
}

// Keeps the low 30 bits and adds 1, so the pointer number fits an int and is never zero or
// negative.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0x3fffffff); }

} // namespace

void InputBridge::BeginFrame() {
    _keys.NewFrame();
    _requests = {};
}

// Runs when the window loses focus, because the releases of keys and buttons held then may go to
// another window.
void InputBridge::ReleaseAll(const UiFrame& /*ui*/) {
    for (int k = 0; k < static_cast<int>(Characters::KeyCode::Count); ++k)
        if (const auto key = static_cast<Characters::KeyCode>(k); _keys.GetKey(key))
            _keys.Release(key);
    for (auto button : {Characters::MouseButton::Left, Characters::MouseButton::Right, Characters::MouseButton::Middle})
        _keys.ReleaseMouse(button);
    // Forgets the held click, so a late button release is not passed to the game a second time.
    _leftToWorld = false;
    _router.ReleaseAll();
}

// While typing is set, key presses do not reach the game; while menus is set, new mouse and finger
// presses reach neither the router nor the game.
void InputBridge::Handle(const SDL_Event& event, const UiFrame& ui, bool typing, bool menus) {
    switch (event.type) {
    case SDL_QUIT:
        _requests.Quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ReleaseAll(ui);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event, typing);
        break;
    case SDL_MOUSEMOTION:
        // SDL can also report a touch as mouse events; OnFinger handles the finger itself, so
        // these would count it twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        _mouse = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        _router.OnMove(MousePointer, ui.Canvas.FromWindow(_mouse), ui);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event, ui, menus);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        OnFinger(event, ui, menus);
        break;
    default:
        break;
    }
}

// Scancodes name physical positions, so bindings do not move with the keyboard layout. The range
// checks need Key's letters, digits 1 to 9 and function keys to be consecutive in SDL's order:
// SDL_SCANCODE_C is A + 2 and becomes Key::A + 2. SDL puts 0 after 9, hence its own case.
Characters::Key InputBridge::KeyOf(SDL_Scancode code) {
    using Characters::Key;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_GRAVE:
        return Key::Backquote;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::RightBracket;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Apostrophe;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    default:
        // Capture does not accept None, so a key without a mapping cannot be bound.
        return Key::None;
    }
}

const Characters::KeyBindings& InputBridge::Bindings() const { return _bindings ? *_bindings : _defaults; }

// A key the settings are waiting for goes to them and nowhere else; Escape gives up waiting.
bool InputBridge::Capture(SDL_Scancode code) {
    if (!_bindings || !_bindings->Capturing())
        return false;
    // Escape is tested first, as KeyOf knows it and it would otherwise be bound. F11 and unmapped
    // keys return false: the wait goes on and the key gets its usual handling.
    if (code == SDL_SCANCODE_ESCAPE)
        _bindings->CancelCapture();
    else if (const Characters::Key key = KeyOf(code); key != Characters::Key::None && code != SDL_SCANCODE_F11)
        _bindings->CompleteCapture(key);
    else
        return false;
    // Marks the key so that OnKey swallows its release too.
    _captured[code] = true;
    return true;
}

void InputBridge::OnKey(const SDL_Event& event, bool typing) {
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Scancode code = event.key.keysym.scancode;
    // The scancode indexes _captured below, so it must be in range.
    if (code < 0 || code >= SDL_NUM_SCANCODES)
        return;
    // The press that a capture took is not also a game key, nor is its release.
    if (!down && _captured[code]) {
        _captured[code] = false;
        return;
    }
    // Looked up for releases as well, so that they reach the same key code as the press.
    const std::optional<Characters::InputAction> action = Bindings().ActionOf(KeyOf(code));
    // Auto-repeat is kept out, so holding a key neither raises a request again nor completes a
    // capture.
    if (down && !event.key.repeat) {
        if (!typing && Capture(code))
            return;
        // F11 comes before the bindings, so it switches full screen whatever it is bound to. This,
        // console and escape requests work while typing; the number keys do not, as they are text
        // then.
        if (code == SDL_SCANCODE_F11)
            _requests.FullScreen = true;
        else if (action == Characters::InputAction::Console)
            _requests.Console = true;
        // Escape is also always the way back, unless the player gave it to something else.
        else if (action == Characters::InputAction::Pause || (code == SDL_SCANCODE_ESCAPE && !action))
            _requests.Escape = true;
        else if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9 && !typing && !action)
            _requests.Number = 1 + (code - SDL_SCANCODE_1);
    }
    // A bound action shuts out the fixed meaning, even one without a key code: an arrow bound to
    // Pause raises the request and does not also steer.
    const std::optional<Characters::KeyCode> bound = action ? CodeOfAction(*action) : FixedCode(code);
    if (!bound)
        return;
    const Characters::KeyCode key = *bound;
    if (down && !typing)
        _keys.Press(key); // a repeat of a held key is no new press
    else if (!down)
        _keys.Release(key); // releases always count, so no key stays stuck behind a text box
}

void InputBridge::OnMouseButton(const SDL_Event& event, const UiFrame& ui, bool menus) {
    if (event.button.which == SDL_TOUCH_MOUSEID)
        return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Kept in window coordinates; the router gets the point converted to the canvas.
    _mouse = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    const Core::Vector2 point = ui.Canvas.FromWindow(_mouse);
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        if (down) {
            // The router is asked only when no menu is up, and the click goes to the game only if
            // the router declines it.
            _leftToWorld = !menus && !_router.OnPress(MousePointer, point, ui);
            if (_leftToWorld)
                _keys.PressMouse(Characters::MouseButton::Left);
        } else {
            // The router hears each left release, so a press it took before a menu opened can
            // still end. The game hears one only if it got the press.
            _router.OnRelease(MousePointer, point, ui);
            if (_leftToWorld)
                _keys.ReleaseMouse(Characters::MouseButton::Left);
            _leftToWorld = false;
        }
        break;
    case SDL_BUTTON_RIGHT:
    case SDL_BUTTON_MIDDLE: {
        const auto button =
            event.button.button == SDL_BUTTON_RIGHT ? Characters::MouseButton::Right : Characters::MouseButton::Middle;
        // These buttons bypass the router, so only menus hold back their presses.
        if (down && !menus)
            _keys.PressMouse(button);
        else if (!down)
            _keys.ReleaseMouse(button);
        break;
    }
    default:
        break;
    }
}

void InputBridge::OnFinger(const SDL_Event& event, const UiFrame& ui, bool menus) {
    // SDL gives touch positions as shares of the window, so 0.5 in a window 1280 wide is 640.
    const Core::Vector2 window{event.tfinger.x * ui.Canvas.WindowWidth(), event.tfinger.y * ui.Canvas.WindowHeight()};
    const Core::Vector2 point = ui.Canvas.FromWindow(window);
    const int pointer = FingerPointer(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // Menus stop new touches only; a finger already down can still move and lift.
        if (!menus)
            _router.OnPress(pointer, point, ui);
    } else if (event.type == SDL_FINGERMOTION) {
        _router.OnMove(pointer, point, ui);
    } else {
        _router.OnRelease(pointer, point, ui);
    }
}

} // namespace Client
