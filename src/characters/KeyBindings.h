#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Store {
class PreferencesStore;
}

namespace Characters {

// What the player can bind a key to.
enum class InputAction { MoveUp, MoveDown, MoveLeft, MoveRight, Attack, Ability, Pause, Console, Count };

// The keys a binding can name, whatever window library reads them. Stored by number, so new
// keys go at the end.
enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Tab,
    Backspace,
    Escape,
    Backquote,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Apostrophe,
    Comma,
    Period,
    Slash,
    Backslash,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Count
};

// The name a key is shown by ("W", "Space", "Left Shift").
std::string_view KeyName(Key key);

// Which key does what: the player's keys for moving, attacking, the ability, the pause menu and
// the console, a data asset shared by every scene. Two actions never share a key: binding a key
// that another action holds gives that action this one's old key. Saved in the preferences (one
// integer per action under "Key." + the action's name) on every change; a stored set that is
// broken (a key out of range, one key twice) is set aside for the defaults.
class KeyBindings {
public:
    static constexpr std::string_view PreferencePrefix = "Key.";

    KeyBindings() { ResetToDefaults(); }

    static Key DefaultKey(InputAction action);
    // "Move up", "Attack", ...
    static std::string_view ActionName(InputAction action);
    // "Key.MoveUp", ...
    static std::string PreferenceKey(InputAction action);

    Key KeyOf(InputAction action) const { return _keys[static_cast<size_t>(action)]; }
    std::optional<InputAction> ActionOf(Key key) const;

    // The action that gave up the key (and now holds action's old one), if any. Binding None or
    // an action outside the list changes nothing.
    std::optional<InputAction> Bind(InputAction action, Key key);
    void ResetToDefaults();

    // Where the bindings are kept; null keeps them for the run only. Loads what is stored there.
    void UsePreferences(Store::PreferencesStore* preferences);

    // The settings ask for the next key the player presses for an action; the window hands it
    // to CompleteCapture (Escape cancels instead).
    void BeginCapture(InputAction action) { _capturing = action; }
    std::optional<InputAction> Capturing() const { return _capturing; }
    void CancelCapture() { _capturing.reset(); }
    // Binds the captured action to the key; nothing when no capture runs.
    std::optional<InputAction> CompleteCapture(Key key);
    // Counts every change, so a view knows when to refresh.
    int Revision() const { return _revision; }

private:
    void Load();
    void Save() const;

    std::array<Key, static_cast<size_t>(InputAction::Count)> _keys{};
    Store::PreferencesStore* _preferences = nullptr;
    std::optional<InputAction> _capturing;
    int _revision = 0;
};

} // namespace Characters
