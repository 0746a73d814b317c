/*
 * Writes the version text once, at start, so _version must be set before then to be shown.
 */
#include "menu/VersionDisplayer.h"

#include "platform/core/Log.h"

namespace Menu {

void VersionDisplayer::Start() {
    if (_version.empty()) {
        Core::Log::Error("VersionDisplayer '{}' was given no version to show", Name());
        return;
    }
    if (UI::Text* text = _versionText.Get())
        text->SetContent("v" + _version);
}

} // namespace Menu
