#pragma once

#include <array>
#include <cstddef>

namespace Characters {

// The keys the desktop build reads, by what they do: W/A/S/D steer (whatever keys the player
// bound to moving), Attack and Ability fire, M switches the monster in test builds
// (ChangeMonsterByButton).
enum class KeyCode { W, A, S, D, M, Attack, Ability, Count };
enum class MouseButton { Left, Right, Middle, Count };

// What the keyboard and mouse did this frame, as a window client reports it. "Down" and "Up"
// are true only in the frame the key went down or up; "held" while it is down.
class IKeyState {
public:
    virtual ~IKeyState() = default;
    virtual bool GetKeyDown(KeyCode key) const = 0;
    virtual bool GetKeyUp(KeyCode key) const = 0;
    virtual bool GetKey(KeyCode key) const = 0;
    virtual bool GetMouseButtonDown(MouseButton button) const = 0;
};

// A key state fed with press and release notices: the client calls NewFrame before it pumps
// the frame's window events, then Press/Release for each of them.
class KeyState : public IKeyState {
public:
    // Forgets this frame's transitions; held keys stay held.
    void NewFrame();
    // A press of a key already held (key repeat) is not a new press.
    void Press(KeyCode key);
    void Release(KeyCode key);
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);

    bool GetKeyDown(KeyCode key) const override { return Key(key).Down; }
    bool GetKeyUp(KeyCode key) const override { return Key(key).Up; }
    bool GetKey(KeyCode key) const override { return Key(key).Held; }
    bool GetMouseButtonDown(MouseButton button) const override { return Mouse(button).Down; }

private:
    struct Switch {
        bool Held = false;
        bool Down = false;
        bool Up = false;
    };
    static void Press(Switch& s);
    static void Release(Switch& s);
    const Switch& Key(KeyCode key) const { return _keys[static_cast<size_t>(key)]; }
    const Switch& Mouse(MouseButton button) const { return _mouse[static_cast<size_t>(button)]; }

    std::array<Switch, static_cast<size_t>(KeyCode::Count)> _keys{};
    std::array<Switch, static_cast<size_t>(MouseButton::Count)> _mouse{};
};

} // namespace Characters
