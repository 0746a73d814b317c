/*
 * Turns press and release notices into one-frame edges and a held state, with keys and mouse
 * buttons sharing the same logic.
 */
#include "characters/KeyState.h"

namespace Characters {

void KeyState::NewFrame() {
    for (Switch& s : _keys)
        s.Down = s.Up = false;
    for (Switch& s : _mouse)
        s.Down = s.Up = false;
}

void KeyState::Press(Switch& s) {
    if (s.Held)
        return;
    s.Held = true;
    s.Down = true;
}

void KeyState::Release(Switch& s) {
    // A release with no recorded press is ignored. Press and release within one frame leave Down
    // and Up both true and Held false.
    if (!s.Held)
        return;
    s.Held = false;
    s.Up = true;
}

void KeyState::Press(KeyCode key) { Press(_keys[static_cast<size_t>(key)]); }
void KeyState::Release(KeyCode key) { Release(_keys[static_cast<size_t>(key)]); }
void KeyState::PressMouse(MouseButton button) { Press(_mouse[static_cast<size_t>(button)]); }
void KeyState::ReleaseMouse(MouseButton button) { Release(_mouse[static_cast<size_t>(button)]); }

} // namespace Characters
