#pragma once

#include "platform/core/Component.h"
#include "platform/media/Color.h"

#include <string>

namespace UI {

// A line of text. The content is kept exactly as written, colour markup such as
// "<#64b0ef>/ 12" included; the client interprets the markup when it draws.
class Text : public Core::Component {
public:
    std::string _text;
    Media::Color _color = Media::Color::White();
    float _fontSize = 36.0f;

    const std::string& Content() const { return _text; }
    void SetContent(std::string text) { _text = std::move(text); }
    const Media::Color& Color() const { return _color; }
    void SetColor(const Media::Color& color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_text", &Text::_text), Core::Field("_color", &Text::_color),
                            Core::Field("_fontSize", &Text::_fontSize));
    }
};

} // namespace UI
