/*
 * Shows the key bindings and lets the player change them one at a time. Rebind starts a capture in
 * the bindings; Update polls them, and once the capture is over it compares the keys with the last
 * snapshot to report what moved. The remembered revision and capture state let Update return early
 * while nothing has changed.
 */
#include "menu/ControlsSettings.h"

#include <fmt/format.h>

namespace Menu {

namespace {

constexpr const char* WaitingCaption = "<#ffd24d>Press a key";

} // namespace

// Reads _bindings without a check, so callers must make sure it is set.
ControlsSettings::Keys ControlsSettings::Snapshot() const {
    Keys keys{};
    for (size_t a = 0; a < keys.size(); ++a)
        keys[a] = _bindings->KeyOf(static_cast<Characters::InputAction>(a));
    return keys;
}

void ControlsSettings::SetStatus(const std::string& text) {
    if (UI::Text* status = _status.Get())
        status->SetContent(text);
}

void ControlsSettings::Rebind(Characters::InputAction action) {
    if (!_bindings)
        return;
    _bindings->BeginCapture(action);
    SetStatus(fmt::format("Press the key for {} (Escape keeps {})", Characters::KeyBindings::ActionName(action),
                          Characters::KeyName(_bindings->KeyOf(action))));
    Refresh();
}

void ControlsSettings::ResetToDefaults() {
    if (!_bindings)
        return;
    _bindings->CancelCapture();
    _bindings->ResetToDefaults();
    SetStatus("Default keys");
}

void ControlsSettings::OnEnable() {
    // -1 stands for no revision drawn yet, so the next Update redraws the rows.
    _revision = -1;
    SetStatus("");
    if (_bindings)
        _shown = Snapshot();
}

void ControlsSettings::OnDisable() {
    if (_bindings && _bindings->Capturing())
        _bindings->CancelCapture();
}

void ControlsSettings::Update() {
    if (!_bindings)
        return;
    const bool capturing = _bindings->Capturing().has_value();
    // The capture state is compared as well, so a capture that ends without a new revision still
    // takes the waiting caption off its row.
    if (_bindings->Revision() == _revision && capturing == _wasCapturing)
        return;
    // Runs once, when a capture ends. _shown still holds the keys from the last redraw, so the
    // comparison has to come before it is overwritten below. If two actions swapped keys, both are
    // listed.
    if (_wasCapturing && !capturing) {
        // Every action whose key moved: the one rebound, and one that gave its key up.
        const Keys now = Snapshot();
        std::string changed;
        for (size_t a = 0; a < now.size(); ++a)
            if (now[a] != _shown[a])
                changed += fmt::format("{}{}: {}", changed.empty() ? "" : "   ",
                                       Characters::KeyBindings::ActionName(static_cast<Characters::InputAction>(a)),
                                       Characters::KeyName(now[a]));
        SetStatus(changed.empty() ? std::string("No change") : changed);
    }
    _wasCapturing = capturing;
    _revision = _bindings->Revision();
    _shown = Snapshot();
    Refresh();
}

void ControlsSettings::Refresh() {
    const std::optional<Characters::InputAction> capturing = _bindings->Capturing();
    // Without a capture the optional is empty and equals no row's action, so every row shows its
    // key.
    for (const Row& row : _rows)
        if (UI::Text* key = row.Key.Get())
            key->SetContent(capturing == row.Action ? std::string(WaitingCaption)
                                                    : std::string(Characters::KeyName(_bindings->KeyOf(row.Action))));
}

} // namespace Menu
