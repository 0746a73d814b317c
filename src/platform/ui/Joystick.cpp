#include "platform/ui/Joystick.h"

#include "platform/core/Log.h"
#include "platform/core/PlayerActions.h"

#include <cmath>

namespace UI {

Core::Vector2 Joystick::InputForOffset(Core::Vector2 offset) const {
    // Written as a negation so that a NaN radius is refused too.
    if (!(_backgroundRadius > 0.0f)) {
        Core::Log::Error("Joystick '{}' has a background radius of {}; it must be above 0", Name(), _backgroundRadius);
        return Core::Vector2::Zero();
    }
    Core::Vector2 v = offset / _backgroundRadius;
    // The unused axis is dropped before the length is taken, so it counts neither towards the dead
    // zone nor in the normalising.
    if (_axisOptions == AxisOptions::Horizontal)
        v.y = 0.0f;
    else if (_axisOptions == AxisOptions::Vertical)
        v.x = 0.0f;
    float length = v.Magnitude();
    if (!(length > _deadZone))
        return Core::Vector2::Zero();
    // With a radius of 100, an offset of (300, 400) becomes (3, 4), length 5, and is returned as
    // (0.6, 0.8).
    return length > 1.0f ? v / length : v;
}

void Joystick::PointerDown(Core::Vector2 screenPosition) {
    const Core::PlayerActions::Span span;
    if (!IsActiveAndEnabled())
        return;
    ReportPointer(span, Core::PlayerAction::Kind::StickDown, screenPosition);
    _pressed = true;
    Drag(screenPosition);
}

void Joystick::Drag(Core::Vector2 screenPosition) {
    const Core::PlayerActions::Span span;
    if (!_pressed || !IsActiveAndEnabled())
        return;
    if (!std::isfinite(screenPosition.x) || !std::isfinite(screenPosition.y))
        return;
    ReportPointer(span, Core::PlayerAction::Kind::StickDrag, screenPosition);
    SetInputVector(InputForOffset(screenPosition - _center));
}

void Joystick::PointerUp() {
    const Core::PlayerActions::Span span;
    if (!_pressed)
        return;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::StickUp, this);
    _pressed = false;
    SetInputVector(Core::Vector2::Zero());
}

// The offset from the centre, not the point: the window moves the centre to where it lays the
// joystick out, and a replay without a window keeps the designer's.
void Joystick::ReportPointer(const Core::PlayerActions::Span& span, Core::PlayerAction::Kind what,
                             Core::Vector2 screenPosition) const {
    if (!span.Outermost() || !Core::PlayerActions::Listener())
        return;
    Core::PlayerAction action;
    action.What = what;
    action.Target = this;
    action.Point = screenPosition - _center;
    Core::PlayerActions::Report(span, action);
}

void Joystick::DropInput() {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::StickDrop, this);
    _pressed = false;
    SetInputVector(Core::Vector2::Zero());
}

// A hidden joystick never gets its pointer-up, so it lets go here rather than leave the
// relay holding a stale vector.
void Joystick::OnDisable() {
    // The vector is checked as well because a derived class can set it without a press.
    if (_pressed || _input != Core::Vector2::Zero())
        DropInput();
}

void Joystick::SetInputVector(Core::Vector2 input) {
    _input = input;
    if (inputReader)
        inputReader->SetInput(input);
}

} // namespace UI
