/*
 * Stores the bar's numbers and derives its fill from them.
 */
#include "platform/ui/HealthBar.h"

#include "platform/core/Mathf.h"

namespace UI {

void HealthBar::UpdateBar(float current, float minimum, float maximum, bool show) {
    _current = current;
    _maximum = maximum;
    // 30 between 0 and 120 gives 0.25.
    _fill = Core::Mathf::InverseLerp(minimum, maximum, current);
    _shown = show;
}

} // namespace UI
