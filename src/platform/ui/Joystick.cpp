#include "platform/ui/Joystick.h"

#include "platform/core/Log.h"

#include <cmath>

namespace UI {

Core::Vector2 Joystick::InputForOffset(Core::Vector2 offset) const {
    if (!(_backgroundRadius > 0.0f)) {
        Core::Log::Error("Joystick '{}' has a background radius of {}; it must be above 0", Name(), _backgroundRadius);
        return Core::Vector2::Zero();
    }
    Core::Vector2 v = offset / _backgroundRadius;
    if (_axisOptions == AxisOptions::Horizontal)
        v.y = 0.0f;
    else if (_axisOptions == AxisOptions::Vertical)
        v.x = 0.0f;
    float length = v.Magnitude();
    if (!(length > _deadZone))
        return Core::Vector2::Zero();
    return length > 1.0f ? v / length : v;
}

void Joystick::PointerDown(Core::Vector2 screenPosition) {
    if (!IsActiveAndEnabled())
        return;
    _pressed = true;
    Drag(screenPosition);
}

void Joystick::Drag(Core::Vector2 screenPosition) {
    if (!_pressed || !IsActiveAndEnabled())
        return;
    if (!std::isfinite(screenPosition.x) || !std::isfinite(screenPosition.y))
        return;
    SetInputVector(InputForOffset(screenPosition - _center));
}

void Joystick::PointerUp() {
    if (!_pressed)
        return;
    _pressed = false;
    SetInputVector(Core::Vector2::Zero());
}

void Joystick::DropInput() {
    _pressed = false;
    SetInputVector(Core::Vector2::Zero());
}

// A hidden joystick never gets its pointer-up, so it lets go here rather than leave the
// relay holding a stale vector.
void Joystick::OnDisable() {
    if (_pressed || _input != Core::Vector2::Zero())
        DropInput();
}

void Joystick::SetInputVector(Core::Vector2 input) {
    _input = input;
    if (inputReader)
        inputReader->SetInput(input);
}

} // namespace UI
