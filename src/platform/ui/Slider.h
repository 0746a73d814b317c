#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace UI {

// A value between a minimum and a maximum, optionally whole numbers only. Every write is
// clamped (and rounded, ties to even, for whole numbers); OnValueChanged is raised only when
// the stored value actually changes.
class Slider : public Selectable {
public:
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f; // the starting value; brought into range when the slider awakes

    Core::Event<Slider, float> OnValueChanged;

    float Value() const { return _value; }
    // Not-a-number is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    bool WholeNumbers() const { return _wholeNumbers; }
    // Where the value lies between minimum and maximum, in [0, 1] (0 when they are equal).
    float NormalizedValue() const;

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Selectable::DesignerFields(), Core::Field("_minValue", &Slider::_minValue),
                            Core::Field("_maxValue", &Slider::_maxValue),
                            Core::Field("_wholeNumbers", &Slider::_wholeNumbers),
                            Core::Field("_value", &Slider::_value));
    }

private:
    float Constrain(float value) const;
    // True when the stored value changed.
    bool Store(float value);
};

} // namespace UI
