#pragma once

#include "platform/core/Component.h"
#include "platform/core/PlayerActions.h"
#include "platform/core/Vector2.h"
#include "platform/ui/InputRelay.h"

namespace UI {

// Which axes of the pointer's offset the joystick passes on.
enum class AxisOptions { Both, Horizontal, Vertical };

// The on-screen joystick. The client feeds it pointer positions in screen units; it turns
// them into an input vector and hands every vector it assigns to the linked relay, so the
// relay always holds the joystick's final vector.
//
// While the pointer is down (and on every drag) the vector is the pointer's offset from the
// centre divided by the background radius, then one axis is zeroed by the axis option, then
// a vector whose length is within the dead zone (up to and including it) becomes zero and one
// longer than 1 is normalised. Release, an explicit DropInput and switching the joystick off
// set the vector to zero, which puts the handle back in the centre.
class Joystick : public Core::Component {
public:
    // The shared relay (a data asset, so it outlives the scene); may be absent.
    IInputRelay* inputReader = nullptr;

    Core::Vector2 _center;            // screen position of the joystick's centre
    float _backgroundRadius = 100.0f; // screen units
    float _handleRange = 1.0f;        // how far the handle travels, in background radii
    float _deadZone = 0.0f;
    AxisOptions _axisOptions = AxisOptions::Both;

    void PointerDown(Core::Vector2 screenPosition);
    // Ignored unless the pointer is down.
    void Drag(Core::Vector2 screenPosition);
    void PointerUp();
    // Zeroes the vector without waiting for the pointer.
    void DropInput();

    Core::Vector2 Input() const { return _input; }
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    bool IsPressed() const { return _pressed; }
    // Where the client draws the handle.
    Core::Vector2 HandlePosition() const { return _center + _input * (_backgroundRadius * _handleRange); }

    // The contract's arithmetic: the vector for a pointer offset from the centre, in screen units.
    Core::Vector2 InputForOffset(Core::Vector2 offset) const;

    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(
            Core::Field("inputReader", &Joystick::inputReader), Core::Field("_center", &Joystick::_center),
            Core::Field("_backgroundRadius", &Joystick::_backgroundRadius),
            Core::Field("_handleRange", &Joystick::_handleRange), Core::Field("_deadZone", &Joystick::_deadZone),
            Core::Field("_axisOptions", &Joystick::_axisOptions));
    }

protected:
    void ReportPointer(const Core::PlayerActions::Span& span, Core::PlayerAction::Kind what,
                       Core::Vector2 screenPosition) const;
    // The one place the vector is assigned.
    void SetInputVector(Core::Vector2 input);

private:
    Core::Vector2 _input;
    bool _pressed = false;
};

} // namespace UI
