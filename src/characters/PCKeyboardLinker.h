#pragma once

#include "characters/InputReader.h"
#include "characters/KeyState.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Characters {

// Feeds the input relay from the keyboard and mouse on desktop builds: W/S and D/A steer, the
// attack and ability keys and the right and middle mouse buttons fire. Without a key source (the
// mobile build, sim) it does nothing.
class PCKeyboardLinker : public Core::Component {
public:
    // The shared relay; a data asset, so it outlives the scene.
    InputReader* _inputReader = nullptr;
    // The window client's key state; null where there is no keyboard.
    const IKeyState* _keys = nullptr;

    // The keys, in a fixed order: a press sets its axis; a release clears it only while the
    // opposite key is not held, so releasing one of two held keys keeps the other's value.
    void ReadWASD();
    void ReadMouse();
    // The attack and ability keys, whichever keys the player bound to them.
    void ReadActionKeys();
    // Hands the assembled vector to the relay only when it changed, so the keyboard does not
    // overwrite the joystick's vector every frame.
    void TryAssignRawData();

    void SetMoveVertical(float value);
    void SetMoveHorizontal(float value);
    // Only marks the input as changed.
    void SetAttack(bool value);

    Core::Vector2 MoveInput() const { return _moveInput; }
    bool IsDirty() const { return _dirty; }

    // Keys, then mouse, then the hand-over.
    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_inputReader", &PCKeyboardLinker::_inputReader),
                            Core::Field("_keys", &PCKeyboardLinker::_keys));
    }

private:
    void ReadAxis(float& axis, KeyCode positive, KeyCode negative);
    void Fire(bool attack, bool ability);

    Core::Vector2 _moveInput;
    bool _dirty = false;
};

} // namespace Characters
