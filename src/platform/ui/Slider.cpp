/*
 * Funnels value writes through Constrain, then compares with the stored value to decide whether
 * listeners hear of it.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Mathf.h"
#include "platform/core/PlayerActions.h"

#include <cmath>

namespace UI {

float Slider::Constrain(float value) const {
    float v = Core::Mathf::Clamp(value, _minValue, _maxValue);
    return _wholeNumbers ? Core::Mathf::Round(v) : v;
}

bool Slider::Store(float value) {
    // NaN equals nothing, itself included, so the comparison below could not filter it.
    if (std::isnan(value))
        return false;
    float v = Constrain(value);
    // Compared after constraining: in a 0 to 1 range already at 1, writing 5 changes nothing.
    if (v == _value)
        return false;
    _value = v;
    return true;
}

void Slider::SetValue(float value) {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Slide, this, value);
    if (Store(value))
        OnValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) { Store(value); }

float Slider::NormalizedValue() const { return Core::Mathf::InverseLerp(_minValue, _maxValue, _value); }

void Slider::Awake() { _value = std::isnan(_value) ? _minValue : Constrain(_value); }

} // namespace UI
