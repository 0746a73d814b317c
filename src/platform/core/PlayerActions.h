#pragma once

#include "platform/core/Vector2.h"

#include <string>

namespace Core {

class Component;

// One thing the player did to the game from outside its frames: a press on a control, a drag
// of the joystick, a typed console line. A replay records these and does them again.
struct PlayerAction {
    enum class Kind {
        Click,     // a button or toggle pressed
        Slide,     // a slider set to Value
        Type,      // an input field's text set to Text
        EndEdit,   // an input field left
        StickDown, // the joystick pressed at Point, as an offset from its centre
        StickDrag, // the joystick dragged to Point, as an offset from its centre
        StickUp,   // the joystick let go
        StickDrop, // the joystick's input dropped without waiting for the pointer
        Move,      // the input relay given Point (a gamepad's stick)
        Attack,    // the relay's attack raised
        Ability,   // the relay's ability raised
        Spell,     // the relay's spell raised
        Console,   // a console line (Text) run
        Choose,    // a reward window's card (Value, the slot) chosen
        Back,      // a screen navigator's way back taken
        CloseAd,   // the ad on screen closed
        Pause,     // the pause menu opened (Value 1) or closed (Value 0)
        Leave,     // the battle left from the pause menu
    };
    Kind What = Kind::Click;
    // The control or component acted on; null for the relay, the console, ads and pausing.
    const Component* Target = nullptr;
    float Value = 0.0f;
    Vector2 Point;
    std::string Text;
};

class IPlayerActionListener {
public:
    virtual ~IPlayerActionListener() = default;
    virtual void OnPlayerAction(const PlayerAction& action) = 0;
};

// Where the player's actions are reported. Each action, and each world frame, opens a Span
// while it runs; only an action begun outside every other span is the player's own. What a
// click's listeners do in turn, and whatever the game does inside its frames (the bots, the
// autopilot, a scene being built), belongs to the game, which does it again by itself.
class PlayerActions {
public:
    // Not owned; null for none (the default: nobody records).
    static void SetListener(IPlayerActionListener* listener);
    static IPlayerActionListener* Listener();

    class Span {
    public:
        Span();
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;
        bool Outermost() const { return _outermost; }

    private:
        bool _outermost;
    };

    // Tells the listener, when there is one and the span is the outermost.
    static void Report(const Span& span, const PlayerAction& action);
    static void Report(const Span& span, PlayerAction::Kind what, const Component* target = nullptr,
                       float value = 0.0f);
};

} // namespace Core
