#pragma once

#include "platform/core/DesignerFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Menu {

// One battle map in the lobby's map selector. Its button is wired to Lobby::ToBattle with the
// map's number.
struct BattleMapUI {
    Core::Ref<UI::Image> Icon;
    // "Required level N", shown while the map is locked.
    Core::Ref<UI::Text> RequiredLevelText;
    Core::Ref<Core::GameObject> LockMarker;
    // Shown while the map has never been finished.
    Core::Ref<Core::GameObject> NewMapMarker;
    Core::Ref<UI::Button> Button;

    static constexpr auto DesignerFields() {
        return Core::Fields(
            Core::Field("Icon", &BattleMapUI::Icon), Core::Field("RequiredLevelText", &BattleMapUI::RequiredLevelText),
            Core::Field("LockMarker", &BattleMapUI::LockMarker),
            Core::Field("NewMapMarker", &BattleMapUI::NewMapMarker), Core::Field("Button", &BattleMapUI::Button));
    }
};

} // namespace Menu
