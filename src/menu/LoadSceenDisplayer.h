#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Menu {

// The loading screen's readout of FancyLoad::LoadProcent, refreshed after every update so it
// shows the frame's latest progress.
class LoadSceenDisplayer : public Core::Component {
public:
    // Designer fields.
    Core::Ref<UI::Text> _procentText;
    Core::Ref<UI::Slider> _loadSlider;

    // The "0%" pattern: times 100, no decimals, a percent sign (0.5 reads "50%").
    static std::string FormatProcent(float procent);

    void Start() override;
    void LateUpdate() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_procentText", &LoadSceenDisplayer::_procentText),
                            Core::Field("_loadSlider", &LoadSceenDisplayer::_loadSlider));
    }
};

} // namespace Menu
