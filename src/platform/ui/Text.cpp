/*
 * Copies a text's content, colour and font size when its component is cloned.
 */
#include "platform/ui/Text.h"

namespace UI {

void Text::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const Text&>(source);
    _text = s._text;
    _color = s._color;
    _fontSize = s._fontSize;
}

} // namespace UI
