/*
 * Keeps one key per action in an array indexed by InputAction, with a parallel table giving each
 * action's shown name, preference id and default. Bind is the path for single changes, also for a
 * captured key, and swaps keys so that none is held twice. Bind and ResetToDefaults raise the
 * revision and save; loading accepts a stored set whole or not at all.
 */
#include "characters/KeyBindings.h"

#include "platform/core/Log.h"
#include "platform/store/PreferencesStore.h"

#include <set>

namespace Characters {

namespace {

constexpr size_t ActionCount = static_cast<size_t>(InputAction::Count);

struct ActionInfo {
    std::string_view Name;
    std::string_view Id;
    Key Default;
};

// Indexed by InputAction, so the rows must stay in the enum's order. The ids are part of the
// preference keys: renaming one orphans the value stored under it.
constexpr std::array<ActionInfo, ActionCount> Actions{{
    {"Move up", "MoveUp", Key::W},
    {"Move down", "MoveDown", Key::S},
    {"Move left", "MoveLeft", Key::A},
    {"Move right", "MoveRight", Key::D},
    {"Attack", "Attack", Key::Space},
    {"Ability", "Ability", Key::E},
    {"Pause", "Pause", Key::Escape},
    {"Console", "Console", Key::Backquote},
}};

// The cast to an unsigned type turns a negative value into a huge one, so one comparison rejects
// both ends.
bool IsAction(InputAction action) { return static_cast<size_t>(action) < ActionCount; }

} // namespace

std::string_view KeyName(Key key) {
    // Indexed by Key, so a new key needs its name at the same position. A missing name at the end
    // still compiles and reads as empty text.
    static constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> names{
        "None", "A",     "B",     "C",          "D",           "E",         "F",          "G",        "H",
        "I",    "J",     "K",     "L",          "M",           "N",         "O",          "P",        "Q",
        "R",    "S",     "T",     "U",          "V",           "W",         "X",          "Y",        "Z",
        "0",    "1",     "2",     "3",          "4",           "5",         "6",          "7",        "8",
        "9",    "Space", "Enter", "Tab",        "Backspace",   "Escape",    "Backquote",  "-",        "=",
        "[",    "]",     ";",     "'",          ",",           ".",         "/",          "\\",       "Up",
        "Down", "Left",  "Right", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
        "F1",   "F2",    "F3",    "F4",         "F5",          "F6",        "F7",         "F8",       "F9",
        "F10",  "F11",   "F12",   "Insert",     "Delete",      "Home",      "End",        "Page Up",  "Page Down"};
    const auto index = static_cast<size_t>(key);
    return index < names.size() ? names[index] : "?";
}

Key KeyBindings::DefaultKey(InputAction action) {
    return IsAction(action) ? Actions[static_cast<size_t>(action)].Default : Key::None;
}

std::string_view KeyBindings::ActionName(InputAction action) {
    return IsAction(action) ? Actions[static_cast<size_t>(action)].Name : "?";
}

std::string KeyBindings::PreferenceKey(InputAction action) {
    return std::string(PreferencePrefix) +
           std::string(IsAction(action) ? Actions[static_cast<size_t>(action)].Id : "?");
}

std::optional<InputAction> KeyBindings::ActionOf(Key key) const {
    if (key == Key::None)
        return std::nullopt;
    for (size_t a = 0; a < ActionCount; ++a)
        if (_keys[a] == key)
            return static_cast<InputAction>(a);
    return std::nullopt;
}

std::optional<InputAction> KeyBindings::Bind(InputAction action, Key key) {
    if (!IsAction(action) || key <= Key::None || key >= Key::Count)
        return std::nullopt;
    const std::optional<InputAction> holder = ActionOf(key);
    // The action already has this key: nothing is saved and the revision stays.
    if (holder == action)
        return std::nullopt;
    // The holder must get the old key before it is overwritten below. From the defaults, binding
    // Attack to E gives Ability Space and returns Ability.
    if (holder)
        _keys[static_cast<size_t>(*holder)] = KeyOf(action);
    _keys[static_cast<size_t>(action)] = key;
    ++_revision;
    Save();
    return holder;
}

// Also run by the constructor, when no preferences are set yet and Save does nothing.
void KeyBindings::ResetToDefaults() {
    for (size_t a = 0; a < ActionCount; ++a)
        _keys[a] = Actions[a].Default;
    ++_revision;
    Save();
}

std::optional<InputAction> KeyBindings::CompleteCapture(Key key) {
    if (!_capturing)
        return std::nullopt;
    const InputAction action = *_capturing;
    // Cleared before binding, so the capture ends even when Bind refuses the key.
    _capturing.reset();
    return Bind(action, key);
}

void KeyBindings::UsePreferences(Store::PreferencesStore* preferences) {
    _preferences = preferences;
    Load();
}

void KeyBindings::Load() {
    if (!_preferences)
        return;
    // Collected apart from _keys, so a bad entry found halfway leaves no mix of old and loaded
    // keys.
    std::array<Key, ActionCount> loaded{};
    std::set<int> seen;
    for (size_t a = 0; a < ActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        // An action with nothing stored counts with its default, which can clash too: Attack
        // stored as E with no entry for Ability is a duplicate.
        const int stored = _preferences->GetInt(PreferenceKey(action), static_cast<int>(Actions[a].Default));
        if (stored <= static_cast<int>(Key::None) || stored >= static_cast<int>(Key::Count) ||
            !seen.insert(stored).second) {
            Core::Log::Warning("The stored key bindings are broken ({} = {}); the default keys are used",
                               PreferenceKey(action), stored);
            return;
        }
        loaded[a] = static_cast<Key>(stored);
    }
    _keys = loaded;
    ++_revision;
}

void KeyBindings::Save() const {
    if (!_preferences)
        return;
    // Writes the full set because a swap changes two actions.
    for (size_t a = 0; a < ActionCount; ++a)
        _preferences->SetInt(PreferenceKey(static_cast<InputAction>(a)), static_cast<int>(_keys[a]));
}

} // namespace Characters
