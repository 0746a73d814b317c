/*
 * Turns SDL game-controller events into a per-frame set of presses, one shared stick vector and
 * rumble. Events pass through Handle, which opens or closes pads and drops button and axis events
 * whose instance id is not in the pad list. Presses gather in the frame until BeginFrame clears
 * it, while the stick keeps its last value until an axis moves or a pad is closed. All pads share
 * one frame and one stick, so the pad whose stick moved last steers.
 */
#include "client/GamepadInput.h"

#include "platform/sdk/Haptics.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Client {

namespace {

constexpr float AxisRange = 32767.0f;
// Strengths for the low- and high-frequency motors, each out of 0xffff.
constexpr Uint16 RumbleLow = 0x5000, RumbleHigh = 0xb000;
constexpr Uint32 RumbleMilliseconds = 180;

} // namespace

GamepadInput::~GamepadInput() {
    // Pads are closed before the subsystem that owns them is shut down.
    for (Pad& pad : _pads)
        SDL_GameControllerClose(pad.Controller);
    // SDL counts subsystem starts, so only a successful one may be paired with a quit.
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadInput::Start(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    _started = true;
    // Pads already plugged in also arrive as device-added events; opening them here as well
    // makes them work from the first frame. A second open of one is ignored.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            Open(i);
    return true;
}

GamepadInput::Pad* GamepadInput::Find(int32_t instance) {
    for (Pad& pad : _pads)
        if (pad.Instance == instance)
            return &pad;
    return nullptr;
}

void GamepadInput::Open(int deviceIndex) {
    // A device index shifts as pads come and go; the instance id stays with one connection, and
    // removal, button and axis events carry it.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || Find(instance))
        return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        _pads.push_back({controller, instance});
}

void GamepadInput::Close(int32_t instance) {
    const auto gone =
        std::find_if(_pads.begin(), _pads.end(), [instance](const Pad& p) { return p.Instance == instance; });
    if (gone == _pads.end())
        return;
    // The handle must be closed before erase drops the entry. Erasing also invalidates pointers
    // obtained from Find.
    SDL_GameControllerClose(gone->Controller);
    _pads.erase(gone);
    // A pad pulled out mid-step leaves the player standing, not walking on.
    _stick = {};
}

Core::Vector2 GamepadInput::ShapeStick(int x, int y) {
    // SDL's y grows downwards, so it is negated to make stick up positive.
    const Core::Vector2 raw{static_cast<float>(x) / AxisRange, -static_cast<float>(y) / AxisRange};
    const float length = std::min(raw.Magnitude(), 1.0f);
    if (length <= DeadZone)
        return {};
    // Rescaled past the dead zone, so a slight push is a slow walk, not a jump to a fifth.
    const float scaled = (length - DeadZone) / (1.0f - DeadZone);
    // Gives the push's direction the length scaled. For x 16384, y 0 the length is 0.5, scaled is
    // 0.3 / 0.8 = 0.375, and the result is about (0.375, 0). Lengths over 1, as in the corners,
    // come out as 1. The dead zone return above keeps a zero magnitude out of this division.
    return raw * (scaled / raw.Magnitude());
}

// Flags are only set here, so a press and release within one frame still counts.
void GamepadInput::OnButton(uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        _frame.South = true;
        break;
    case SDL_CONTROLLER_BUTTON_B:
        _frame.East = true;
        break;
    case SDL_CONTROLLER_BUTTON_START:
        _frame.Start = true;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        _frame.Up = true;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        _frame.Down = true;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        _frame.Left = true;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        _frame.Right = true;
        break;
    default:
        break;
    }
}

// Each axis arrives in its own event, so the pad remembers both raw values and the stick is
// reshaped from the pair. With the trigger marks at 0.5 and 0.3, shares of 0.6, 0.4, 0.6 fire
// once; it must fall to 0.3 before it can fire again.
void GamepadInput::OnAxis(Pad& pad, uint8_t axis, int16_t value) {
    const float share = static_cast<float>(value) / AxisRange;
    // A trigger fires on the way down and rests once let go past the lower mark.
    const auto trigger = [share](bool& held, bool& fired) {
        if (!held && share >= TriggerPress)
            held = fired = true;
        else if (held && share <= TriggerRelease)
            held = false;
    };
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        pad.RawX = value;
        _stick = ShapeStick(pad.RawX, pad.RawY);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        pad.RawY = value;
        _stick = ShapeStick(pad.RawX, pad.RawY);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        trigger(pad.RightHeld, _frame.RightTrigger);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        trigger(pad.LeftHeld, _frame.LeftTrigger);
        break;
    default:
        break;
    }
}

void GamepadInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (Find(event.cbutton.which))
            OnButton(event.cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = Find(event.caxis.which))
            OnAxis(*pad, event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

void GamepadInput::FollowHaptics(const SDK::Haptics* haptics) {
    if (!haptics)
        return;
    // One call gives at most one buzz, however far the count has risen.
    if (haptics->VibrationCount() > _vibrations && haptics->IsEnabled())
        Rumble();
    // Taken over even while vibration is off, so switching it on does not replay old requests.
    _vibrations = haptics->VibrationCount();
}

void GamepadInput::Rumble() {
    for (Pad& pad : _pads)
        SDL_GameControllerRumble(pad.Controller, RumbleLow, RumbleHigh, RumbleMilliseconds);
}

} // namespace Client
