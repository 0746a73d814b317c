/*
 * Limits the fill fraction, handling NaN before the clamp.
 */
#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace UI {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Core::Mathf::Clamp01(amount); }

} // namespace UI
