#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace Menu {

// Shows the program's version ("v0.1.0"). The game library does not know which program it is
// built into, so the program sets _version when it builds the scene.
class VersionDisplayer : public Core::Component {
public:
    // Designer fields.
    Core::Ref<UI::Text> _versionText;
    std::string _version;

    // Writes "v" + _version; without a version it reports that and leaves the text alone.
    void Start() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_versionText", &VersionDisplayer::_versionText),
                            Core::Field("_version", &VersionDisplayer::_version));
    }
};

} // namespace Menu
