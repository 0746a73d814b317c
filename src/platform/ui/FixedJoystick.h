#pragma once

#include "platform/ui/Joystick.h"

namespace UI {

// The joystick that stays where the layout puts it; it adds nothing to the base control.
class FixedJoystick : public Joystick {};

} // namespace UI
