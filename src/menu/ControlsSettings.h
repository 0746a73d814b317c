#pragma once

#include "characters/KeyBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <array>
#include <vector>

namespace Menu {

// The controls screen of the settings: one row per action showing its key, whose button asks
// for a new one (the next key pressed; Escape keeps the old), a reset to the default keys, and a
// line that says what changed (a key taken from another action gives that one the old key).
class ControlsSettings : public Core::Component {
public:
    struct Row {
        Characters::InputAction Action = Characters::InputAction::MoveUp;
        // Shows the action's key, or that a key is awaited.
        Core::Ref<UI::Text> Key;

        static constexpr auto DesignerFields() {
            return Core::Fields(Core::Field("Action", &Row::Action), Core::Field("Key", &Row::Key));
        }
    };

    // Designer fields.
    Characters::KeyBindings* _bindings = nullptr;
    std::vector<Row> _rows;
    Core::Ref<UI::Text> _status;

    // Wired to a row's button: waits for the action's new key.
    void Rebind(Characters::InputAction action);
    // Wired to the reset button.
    void ResetToDefaults();

    void OnEnable() override;
    // Leaving the screen gives up a key still awaited.
    void OnDisable() override;
    // Follows the bindings: captions when they change, what changed once a key arrived.
    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_bindings", &ControlsSettings::_bindings),
                            Core::Field("_rows", &ControlsSettings::_rows),
                            Core::Field("_status", &ControlsSettings::_status));
    }

private:
    using Keys = std::array<Characters::Key, static_cast<size_t>(Characters::InputAction::Count)>;
    Keys Snapshot() const;
    void Refresh();
    void SetStatus(const std::string& text);

    Keys _shown{};
    int _revision = -1;
    bool _wasCapturing = false;
};

} // namespace Menu
