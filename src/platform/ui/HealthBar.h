#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string>

namespace UI {

// The bar floating over a character: how full it is, its colour and a line of text. The
// client draws it at the object's position plus the offset.
class HealthBar : public Core::Component {
public:
    Media::Color _color{0.2f, 0.85f, 0.25f, 1.0f};
    Core::Vector3 _worldOffset{0.0f, 2.5f, 0.0f};
    bool _shown = true;

    // Shows current between minimum and maximum (the fill is clamped to [0, 1], empty when
    // minimum and maximum are equal) and whether the bar is shown at all.
    void UpdateBar(float current, float minimum, float maximum, bool show);

    float Fill() const { return _fill; }
    float Current() const { return _current; }
    float Maximum() const { return _maximum; }
    bool IsShown() const { return _shown; }
    const Media::Color& Color() const { return _color; }
    void SetColor(const Media::Color& color) { _color = color; }
    const std::string& Label() const { return _label; }
    void SetLabel(std::string label) { _label = std::move(label); }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_color", &HealthBar::_color),
                            Core::Field("_worldOffset", &HealthBar::_worldOffset),
                            Core::Field("_shown", &HealthBar::_shown));
    }

private:
    float _fill = 1.0f;
    float _current = 0.0f;
    float _maximum = 0.0f;
    std::string _label;
};

} // namespace UI
