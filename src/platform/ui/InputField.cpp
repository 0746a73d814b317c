/*
 * Holds the field's text within its character limit and announces edits. Both setters go through
 * Store, which cuts the text and tells whether it changed; only SetContent reports a typing action
 * and raises OnValueChanged.
 */
#include "platform/ui/InputField.h"

#include "platform/core/PlayerActions.h"

namespace UI {
namespace {
// The text cut after `limit` UTF-8 characters, never inside one.
std::string Truncate(const std::string& text, int limit) {
    // Zero or less means no limit.
    if (limit <= 0)
        return text;
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes look like 10xxxxxx; any other byte starts a character.
        bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == limit)
            return text.substr(0, i);
    }
    return text;
}
} // namespace

bool InputField::Store(const std::string& text) {
    std::string cut = Truncate(text, _characterLimit);
    // Compared after the cut, so typing past a full field changes nothing and raises no event.
    if (cut == _text)
        return false;
    _text = std::move(cut);
    return true;
}

void InputField::SetContent(const std::string& text) {
    const Core::PlayerActions::Span span;
    // The text is copied into an action only when this is the outermost span and someone listens.
    if (span.Outermost() && Core::PlayerActions::Listener()) {
        Core::PlayerAction action;
        action.What = Core::PlayerAction::Kind::Type;
        action.Target = this;
        action.Text = text;
        Core::PlayerActions::Report(span, action);
    }
    if (Store(text))
        OnValueChanged.Invoke(_text);
}

void InputField::SetContentWithoutNotify(const std::string& text) { Store(text); }

void InputField::EndEdit() {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::EndEdit, this);
    OnEndEdit.Invoke(_text);
}

} // namespace UI
