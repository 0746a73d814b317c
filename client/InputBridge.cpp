#include "client/InputBridge.h"

#include "characters/KeyState.h"

#include <SDL.h>

namespace Client {

namespace {

bool KeyFor(SDL_Scancode code, Characters::KeyCode& key) {
    switch (code) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP:
        key = Characters::KeyCode::W;
        return true;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT:
        key = Characters::KeyCode::A;
        return true;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN:
        key = Characters::KeyCode::S;
        return true;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT:
        key = Characters::KeyCode::D;
        return true;
    case SDL_SCANCODE_M:
        key = Characters::KeyCode::M;
        return true;
    default:
        return false;
    }
}

int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0x3fffffff); }

} // namespace

void InputBridge::BeginFrame() {
    _keys.NewFrame();
    _requests = {};
}

void InputBridge::ReleaseAll(const UiFrame& /*ui*/) {
    for (int k = 0; k < static_cast<int>(Characters::KeyCode::Count); ++k)
        if (const auto key = static_cast<Characters::KeyCode>(k); _keys.GetKey(key))
            _keys.Release(key);
    for (auto button : {Characters::MouseButton::Left, Characters::MouseButton::Right, Characters::MouseButton::Middle})
        _keys.ReleaseMouse(button);
    _leftToWorld = false;
    _router.ReleaseAll();
}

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

void InputBridge::OnKey(const SDL_Event& event, bool typing) {
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Scancode code = event.key.keysym.scancode;
    if (down && !event.key.repeat) {
        if (code == SDL_SCANCODE_F11)
            _requests.FullScreen = true;
        else if (code == SDL_SCANCODE_GRAVE)
            _requests.Console = true;
        else if (code == SDL_SCANCODE_ESCAPE)
            _requests.Escape = true;
        else if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9 && !typing)
            _requests.Number = 1 + (code - SDL_SCANCODE_1);
    }
    Characters::KeyCode key;
    if (!KeyFor(code, key))
        return;
    if (down && !typing)
        _keys.Press(key); // a repeat of a held key is no new press
    else if (!down)
        _keys.Release(key); // releases always count, so no key stays stuck behind a text box
}

void InputBridge::OnMouseButton(const SDL_Event& event, const UiFrame& ui, bool menus) {
    if (event.button.which == SDL_TOUCH_MOUSEID)
        return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    _mouse = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    const Core::Vector2 point = ui.Canvas.FromWindow(_mouse);
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        if (down) {
            _leftToWorld = !menus && !_router.OnPress(MousePointer, point, ui);
            if (_leftToWorld)
                _keys.PressMouse(Characters::MouseButton::Left);
        } else {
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
    const Core::Vector2 window{event.tfinger.x * ui.Canvas.WindowWidth(), event.tfinger.y * ui.Canvas.WindowHeight()};
    const Core::Vector2 point = ui.Canvas.FromWindow(window);
    const int pointer = FingerPointer(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (!menus)
            _router.OnPress(pointer, point, ui);
    } else if (event.type == SDL_FINGERMOTION) {
        _router.OnMove(pointer, point, ui);
    } else {
        _router.OnRelease(pointer, point, ui);
    }
}

} // namespace Client
