#pragma once

#include "client/UiLayout.h"
#include "platform/core/Ref.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Selectable.h"

#include <array>
#include <functional>

namespace UI {
class InputField;
class Slider;
} // namespace UI

namespace Client {

// Something of the world the pointer drags where the UI has nothing (the lobby's turntable):
// it gets the press, every move while held and the release, in canvas units.
class DragSurface {
public:
    virtual ~DragSurface() = default;
    // False when there is nothing to drag now; the press then goes to the world as a click.
    virtual bool Begin(Core::Vector2 canvasPoint) = 0;
    virtual void Move(Core::Vector2 canvasPoint) = 0;
    virtual void End() = 0;
};

// Hands pointer presses (the mouse, or each finger of a touch screen) to the UI model's
// controls, in canvas units: the topmost control under a press holds that pointer until it
// is released. A button or toggle is clicked when the pointer is released over it, a slider
// follows the pointer, the joystick takes the press, its drags and the release, and an input
// field asks to be edited. A press on a drawn panel that is no control is swallowed; a press
// on nothing goes to the drag surface when it takes it, else is left to the world (OnPress
// returns false).
class UiPointerRouter {
public:
    // Fingers and the mouse at once.
    static constexpr int MaxPointers = 8;
    // The joystick catches presses this much beyond its background, for thumbs.
    static constexpr float JoystickReach = 1.6f;

    using EditRequest = std::function<void(UI::InputField&)>;

    explicit UiPointerRouter(EditRequest onEdit = {}) : _onEdit(std::move(onEdit)) {}

    // Not owned; null for none.
    void SetDragSurface(DragSurface* surface) { _surface = surface; }

    // True when the UI took (or swallowed) the press.
    bool OnPress(int pointer, Core::Vector2 canvasPoint, const UiFrame& frame);
    void OnMove(int pointer, Core::Vector2 canvasPoint, const UiFrame& frame);
    void OnRelease(int pointer, Core::Vector2 canvasPoint, const UiFrame& frame);
    // Lets go of everything (the window lost focus, a menu opened over the game).
    void ReleaseAll();

    // The control a pointer holds, for the pressed look (a null handle when none).
    Core::Handle PressedControl() const;
    // The topmost node that catches a press at the point, or -1.
    static int HitTest(Core::Vector2 point, const UiFrame& frame);

    // The control under the mouse, for the hover look.
    Core::Handle HoveredControl(Core::Vector2 canvasPoint, const UiFrame& frame) const;
    // The control a node is worked as, or null.
    static UI::Selectable* ControlOf(const UiNode& node);

private:
    struct Hold {
        int Pointer = -1;
        Core::Ref<UI::Selectable> Control;
        Core::Ref<UI::Joystick> Stick;
        bool Inside = false;
        UiRect Rect;
        bool Dragging = false; // the drag surface has this pointer
    };
    Hold* Find(int pointer);
    static void SlideTo(UI::Slider& slider, const UiRect& rect, Core::Vector2 point);

    std::array<Hold, MaxPointers> _holds{};
    EditRequest _onEdit;
    DragSurface* _surface = nullptr;
};

} // namespace Client
