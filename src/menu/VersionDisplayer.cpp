/*
 * Writes the version text once, at start, so _version has to be set before then; a later change is
 * not shown.
 */
#include "menu/VersionDisplayer.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"

namespace Menu {

void VersionDisplayer::Start() {
    if (_version.empty()) {
        Core::Log::Error("VersionDisplayer '{}' was given no version to show", Name());
        return;
    }
    // A missing text link is skipped silently, whereas a missing version is logged.
    if (UI::Text* text = _versionText.Get())
        text->SetContent("v" + _version);
}

void VersionDisplayer::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const VersionDisplayer&>(source);
    _versionText = context.Map(s._versionText);
    _version = s._version;
}

} // namespace Menu
