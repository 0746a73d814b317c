/*
 * Copies the running load's progress to a text and a slider each frame, keeping no copy of it;
 * either widget may be missing.
 */
#include "menu/LoadSceenDisplayer.h"

#include "menu/FancyLoad.h"
#include "platform/core/Log.h"

#include <cmath>
#include <fmt/format.h>

namespace Menu {

// 0.125 gives 12.5 and reads "13%".
std::string LoadSceenDisplayer::FormatProcent(float procent) {
    // Halves round away from zero, as the pattern does.
    return fmt::format("{}%", std::lround(static_cast<double>(procent) * 100.0));
}

void LoadSceenDisplayer::Start() {
    if (!_procentText || !_loadSlider)
        Core::Log::Error("LoadSceenDisplayer '{}' lacks its text or slider; it shows only what it has", Name());
}

void LoadSceenDisplayer::LateUpdate() {
    // A raw progress of 0.45 arrives as 0.5, so the text reads "50%".
    const float procent = FancyLoad::LoadProcent(GetWorld());
    if (UI::Text* text = _procentText.Get())
        text->SetContent(FormatProcent(procent));
    if (UI::Slider* slider = _loadSlider.Get())
        slider->SetValue(procent);
}

} // namespace Menu
