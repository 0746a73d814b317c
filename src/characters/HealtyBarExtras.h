#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace Menu {

// The name and health texts on a character's floating health bar. The character's health
// component finds it on its bar and writes through it; an unlinked text is skipped.
class HealtyBarExtras : public Core::Component {
public:
    Core::Ref<UI::Text> PlayerName;
    Core::Ref<UI::Text> PlayerHP;

    void ShowName(const std::string& name);
    // The current health in decimal.
    void ShowHealth(int health);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("PlayerName", &HealtyBarExtras::PlayerName),
                            Core::Field("PlayerHP", &HealtyBarExtras::PlayerHP));
    }
};

} // namespace Menu
