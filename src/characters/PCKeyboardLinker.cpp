/*
 * Update turns key transitions into a steering vector and into attack and ability calls on the
 * relay. The vector follows edges, not held state: an axis keeps its value until a transition
 * changes it, and _dirty carries that change to TryAssignRawData. The hand-over runs last, so a
 * press reaches the relay in the same frame.
 */
#include "characters/PCKeyboardLinker.h"

namespace Characters {

void PCKeyboardLinker::ReadAxis(float& axis, KeyCode positive, KeyCode negative) {
    const IKeyState& keys = *_keys;
    if (keys.GetKeyDown(positive)) {
        axis = 1.0f;
        _dirty = true;
    }
    // Tested after the positive key, so when both go down in one frame the axis ends at -1.
    if (keys.GetKeyDown(negative)) {
        axis = -1.0f;
        _dirty = true;
    }
    if (keys.GetKeyUp(positive) && !keys.GetKey(negative)) {
        axis = 0.0f;
        _dirty = true;
    }
    if (keys.GetKeyUp(negative) && !keys.GetKey(positive)) {
        axis = 0.0f;
        _dirty = true;
    }
}

void PCKeyboardLinker::ReadWASD() {
    if (!_keys)
        return;
    ReadAxis(_moveInput.y, KeyCode::W, KeyCode::S);
    ReadAxis(_moveInput.x, KeyCode::D, KeyCode::A);
}

void PCKeyboardLinker::Fire(bool attack, bool ability) {
    if (attack)
        _inputReader->CallAttack();
    if (ability)
        _inputReader->CallAbility();
}

void PCKeyboardLinker::ReadMouse() {
    if (_keys && _inputReader)
        Fire(_keys->GetMouseButtonDown(MouseButton::Right), _keys->GetMouseButtonDown(MouseButton::Middle));
}

void PCKeyboardLinker::ReadActionKeys() {
    if (_keys && _inputReader)
        Fire(_keys->GetKeyDown(KeyCode::Attack), _keys->GetKeyDown(KeyCode::Ability));
}

void PCKeyboardLinker::TryAssignRawData() {
    // Without a relay the flag stays set, so the pending vector is delivered once there is one.
    if (!_dirty || !_inputReader)
        return;
    _inputReader->MoveInput = _moveInput;
    _dirty = false;
}

void PCKeyboardLinker::SetMoveVertical(float value) {
    _moveInput.y = value;
    _dirty = true;
}

void PCKeyboardLinker::SetMoveHorizontal(float value) {
    _moveInput.x = value;
    _dirty = true;
}

void PCKeyboardLinker::SetAttack(bool /*value*/) { _dirty = true; }

void PCKeyboardLinker::Update() {
    if (!_keys)
        return;
    ReadWASD();
    ReadActionKeys();
    ReadMouse();
    TryAssignRawData();
}

} // namespace Characters
