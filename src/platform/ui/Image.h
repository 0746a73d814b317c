#pragma once

#include "platform/core/Component.h"
#include "platform/media/Color.h"

#include <string>

namespace UI {

// A picture: a sprite by name, tinted, filled to a fraction (cooldown masks, progress lines).
class Image : public Core::Component {
public:
    std::string _sprite;
    Media::Color _color = Media::Color::White();
    float _fillAmount = 1.0f;

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    const Media::Color& Color() const { return _color; }
    void SetColor(const Media::Color& color) { _color = color; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; not-a-number (a 0/0 cooldown share) counts as empty.
    void SetFillAmount(float amount);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_sprite", &Image::_sprite), Core::Field("_color", &Image::_color),
                            Core::Field("_fillAmount", &Image::_fillAmount));
    }
};

} // namespace UI
