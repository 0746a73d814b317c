#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace UI {

// A one-line text the user edits (the player's name). The client writes what the user types
// through SetContent and calls EndEdit when the user leaves the field.
class InputField : public Selectable {
public:
    std::string _text;
    int _characterLimit = 0; // characters (not bytes); 0 means no limit

    Core::Event<InputField, const std::string&> OnValueChanged;
    Core::Event<InputField, const std::string&> OnEndEdit;

    const std::string& Content() const { return _text; }
    // Cut to the character limit; raises OnValueChanged when the stored text changes.
    void SetContent(const std::string& text);
    void SetContentWithoutNotify(const std::string& text);
    int CharacterLimit() const { return _characterLimit; }
    // Raises OnEndEdit with the current text.
    void EndEdit();

    static constexpr auto DesignerFields() {
        return Core::Fields(Selectable::DesignerFields(), Core::Field("_text", &InputField::_text),
                            Core::Field("_characterLimit", &InputField::_characterLimit));
    }

private:
    bool Store(const std::string& text);
};

} // namespace UI
