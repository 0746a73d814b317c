/*
 * Turns pointer presses, moves and releases into calls on controls, joysticks and the drag
 * surface. OnPress hit-tests the frame and records what it found in a slot of _holds. OnMove and
 * OnRelease look that slot up by pointer id and leave the new frame unread, so they work from the
 * references and rectangle saved at the press. Sliders and joysticks respond from the press on,
 * while buttons, toggles and input fields act only on release.
 */
#include "client/UiPointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

namespace Client {

UI::Selectable* UiPointerRouter::ControlOf(const UiNode& node) {
    switch (node.Kind) {
    case UiKind::Button:
        return node.Button;
    case UiKind::Toggle:
        return node.Toggle;
    case UiKind::Slider:
        return node.Slider;
    case UiKind::InputField:
        return node.InputField;
    default:
        return nullptr;
    }
}

namespace {

// A joystick is tested as a circle around its centre, not by its rectangle: a background radius of
// 100 gives a reach of 160, so a press 150 units away still counts. Nodes faded to 0.01 alpha or
// less catch nothing.
bool Catches(const UiNode& node, Core::Vector2 point) {
    if (!node.BlocksPointer || node.Alpha <= 0.01f)
        return false;
    if (node.Kind == UiKind::Joystick) {
        const float reach = node.Joystick->_backgroundRadius * UiPointerRouter::JoystickReach;
        return (point - node.Joystick->_center).SqrMagnitude() <= reach * reach;
    }
    if (!node.Rect.Contains(point))
        return false;
    // Plain texts and containers let the press through; panels and controls catch it.
    return node.Kind != UiKind::Text && node.Kind != UiKind::Container;
}

} // namespace

int UiPointerRouter::HitTest(Core::Vector2 point, const UiFrame& frame) {
    // Nodes are in drawing order, so walking backwards meets the topmost first. Parents come
    // before their children, so when an image on a control is skipped below, the walk still
    // reaches that control later. An empty frame starts at -1 and skips the loop.
    for (int i = static_cast<int>(frame.Nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = frame.Nodes[static_cast<size_t>(i)];
        if (!node.Object || !node.Object->IsAlive() || !Catches(node, point))
            continue;
        // A cooldown mask or an icon over a button belongs to the button.
        if (node.Kind == UiKind::Image && node.Parent >= 0 &&
            frame.Nodes[static_cast<size_t>(node.Parent)].Kind != UiKind::Container &&
            frame.Nodes[static_cast<size_t>(node.Parent)].Rect.Contains(point))
            continue;
        return i;
    }
    return -1;
}

// A free slot has Pointer -1, so Find(-1) returns the first free one, or null when all are taken.
UiPointerRouter::Hold* UiPointerRouter::Find(int pointer) {
    for (Hold& hold : _holds)
        if (hold.Pointer == pointer)
            return &hold;
    return nullptr;
}

void UiPointerRouter::SlideTo(UI::Slider& slider, const UiRect& rect, Core::Vector2 point) {
    // With Left 100 and Width 200, a point at x 150 gives 0.25, which on a 0 to 10 slider sets
    // 2.5. Points past either end clamp to it, and a rectangle without width gives the minimum.
    const float t = rect.Width > 0 ? std::clamp((point.x - rect.Left) / rect.Width, 0.0f, 1.0f) : 0.0f;
    slider.SetValue(slider.MinValue() + (slider.MaxValue() - slider.MinValue()) * t);
}

bool UiPointerRouter::OnPress(int pointer, Core::Vector2 canvasPoint, const UiFrame& frame) {
    // A release that never came: let go of the old hold without acting on it.
    if (Hold* stale = Find(pointer)) {
        if (UI::Joystick* stick = stale->Stick.Get())
            stick->PointerUp();
        if (stale->Dragging && _surface)
            _surface->End();
        *stale = {};
    }
    const int hit = HitTest(canvasPoint, frame);
    // Looked up after the stale hold is cleared, so that its slot can be reused.
    Hold* hold = Find(-1);
    if (hit < 0) {
        // One drag at a time: a second finger on the turntable is a click on the world.
        const bool dragging = std::any_of(_holds.begin(), _holds.end(), [](const Hold& h) { return h.Dragging; });
        // Begin is tested last, so it runs only when a slot is free to record the drag and no
        // other drag is running.
        if (!hold || !_surface || dragging || !_surface->Begin(canvasPoint))
            return false;
        *hold = {};
        hold->Pointer = pointer;
        hold->Dragging = true;
        return true;
    }
    const UiNode& node = frame.Nodes[static_cast<size_t>(hit)];
    // With every slot taken the press is still swallowed, so it doesn't reach the world through
    // the UI.
    if (!hold)
        return true;
    if (node.Kind == UiKind::Joystick && node.Joystick->IsActiveAndEnabled()) {
        *hold = {pointer, nullptr, node.Joystick, true, node.Rect};
        node.Joystick->PointerDown(canvasPoint);
        return true;
    }
    UI::Selectable* control = ControlOf(node);
    if (!control || !control->IsInteractable() || (node.Slider && UiLayout::IsGauge(*node.Slider)))
        return true; // a panel, a gauge, or a control that is switched off: swallowed
    *hold = {pointer, control, nullptr, true, node.Rect};
    if (node.Kind == UiKind::Slider)
        SlideTo(*node.Slider, node.Rect, canvasPoint);
    return true;
}

void UiPointerRouter::OnMove(int pointer, Core::Vector2 canvasPoint, const UiFrame& /*frame*/) {
    Hold* hold = Find(pointer);
    if (!hold)
        return;
    // Inside only drives the pressed look; OnRelease tests the rectangle again for itself.
    hold->Inside = hold->Rect.Contains(canvasPoint);
    if (hold->Dragging) {
        if (_surface)
            _surface->Move(canvasPoint);
    } else if (UI::Joystick* stick = hold->Stick.Get())
        stick->Drag(canvasPoint);
    else if (auto* slider = dynamic_cast<UI::Slider*>(hold->Control.Get()); slider && slider->IsInteractable())
        SlideTo(*slider, hold->Rect, canvasPoint);
}

void UiPointerRouter::OnRelease(int pointer, Core::Vector2 canvasPoint, const UiFrame& /*frame*/) {
    Hold* hold = Find(pointer);
    if (!hold)
        return;
    // The slot is copied and freed before any callback, so a click handler that calls back into
    // the router finds this hold already gone.
    const Hold released = *hold;
    *hold = {};
    if (released.Dragging) {
        if (_surface)
            _surface->End();
        return;
    }
    if (UI::Joystick* stick = released.Stick.Get()) {
        stick->PointerUp();
        return;
    }
    UI::Selectable* control = released.Control.Get();
    if (!control || !released.Rect.Contains(canvasPoint))
        return;
    // A slider matches none of these casts, as its value was already set by the press and moves.
    if (auto* button = dynamic_cast<UI::Button*>(control))
        button->Click();
    else if (auto* toggle = dynamic_cast<UI::Toggle*>(control))
        toggle->Click();
    else if (auto* field = dynamic_cast<UI::InputField*>(control); field && field->IsInteractable() && _onEdit)
        _onEdit(*field);
}

void UiPointerRouter::ReleaseAll() {
    // Ends joystick and surface drags, but clicks nothing.
    for (Hold& hold : _holds) {
        if (UI::Joystick* stick = hold.Stick.Get())
            stick->PointerUp();
        if (hold.Dragging && _surface)
            _surface->End();
        hold = {};
    }
}

Core::Handle UiPointerRouter::PressedControl() const {
    // Holds of a joystick or the drag surface have no control and are passed over. With several
    // controls held, the first in slot order wins.
    for (const Hold& hold : _holds)
        if (hold.Inside)
            if (UI::Selectable* control = hold.Control.Get())
                return control->GetHandle();
    return {};
}

Core::Handle UiPointerRouter::HoveredControl(Core::Vector2 canvasPoint, const UiFrame& frame) const {
    const int hit = HitTest(canvasPoint, frame);
    if (hit < 0)
        return {};
    UI::Selectable* control = ControlOf(frame.Nodes[static_cast<size_t>(hit)]);
    return control ? control->GetHandle() : Core::Handle{};
}

} // namespace Client
