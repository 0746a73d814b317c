/*
 * Limits an image's fill amount and copies its designer fields.
 */
#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace UI {

// NaN is tested first because it fails every ordered comparison, so clamping cannot be relied on
// to catch it.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Core::Mathf::Clamp01(amount); }

void Image::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const Image&>(source);
    _sprite = s._sprite;
    _color = s._color;
    _fillAmount = s._fillAmount;
}

} // namespace UI
