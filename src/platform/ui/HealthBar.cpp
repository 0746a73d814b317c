/*
 * Turns a value and its range into the fill fraction of a character's bar.
 */
#include "platform/ui/HealthBar.h"

#include "platform/core/Mathf.h"

namespace UI {

void HealthBar::UpdateBar(float current, float minimum, float maximum, bool show) {
    _current = current;
    _maximum = maximum;
    // For example, 50 between 0 and 200 gives a fill of 0.25.
    _fill = Core::Mathf::InverseLerp(minimum, maximum, current);
    _shown = show;
}

void HealthBar::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const HealthBar&>(source);
    _color = s._color;
    _worldOffset = s._worldOffset;
    _shown = s._shown;
}

} // namespace UI
