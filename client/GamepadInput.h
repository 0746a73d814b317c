#pragma once

#include "platform/core/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace SDK {
class Haptics;
}

namespace Client {

// The game controllers, through SDL's game-controller layer: every pad plugged in is opened
// (at start and whenever one arrives) and closed when it goes. Each frame it reports what the
// pads did: the left stick (with a dead zone, scaled so that just past it is slow), the
// attack (A, the south button, or the right trigger), the ability (B, the east button, or
// the left trigger), Start, and the d-pad. What these do is the window's choice.
class GamepadInput {
public:
    // Stick travel below this share reads as rest.
    static constexpr float DeadZone = 0.2f;
    // A trigger pressed past this share fires once.
    static constexpr float TriggerPress = 0.5f;
    static constexpr float TriggerRelease = 0.3f;

    struct Frame {
        bool South = false, East = false, Start = false;
        bool RightTrigger = false, LeftTrigger = false;
        bool Up = false, Down = false, Left = false, Right = false;
        bool Any() const {
            return South || East || Start || RightTrigger || LeftTrigger || Up || Down || Left || Right;
        }
    };

    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Starts SDL's controller support; false (with the reason) when it cannot start.
    bool Start(std::string& error);
    // Call before the frame's events: forgets the last frame's presses.
    void BeginFrame() { _frame = {}; }
    void Handle(const SDL_Event& event);

    const Frame& Pressed() const { return _frame; }
    // x right, y forward (stick up), each in [-1, 1]; zero inside the dead zone.
    Core::Vector2 Stick() const { return _stick; }
    size_t Count() const { return _pads.size(); }
    // A short buzz on every pad that can.
    void Rumble();
    // Buzzes once for each vibration the game asked of the haptics since the last call (only
    // counted while vibration is on, so the switch in the settings turns the rumble off).
    void FollowHaptics(const SDK::Haptics* haptics);

    // The stick's raw axes (-32768 to 32767, y down) as the game reads them.
    static Core::Vector2 ShapeStick(int x, int y);

private:
    struct Pad {
        _SDL_GameController* Controller = nullptr;
        int32_t Instance = -1;
        int RawX = 0, RawY = 0;
        bool RightHeld = false, LeftHeld = false;
    };
    void Open(int deviceIndex);
    void Close(int32_t instance);
    Pad* Find(int32_t instance);
    void OnButton(uint8_t button);
    void OnAxis(Pad& pad, uint8_t axis, int16_t value);

    std::vector<Pad> _pads;
    Frame _frame;
    Core::Vector2 _stick;
    int _vibrations = 0;
    bool _started = false;
};

} // namespace Client
