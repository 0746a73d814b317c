#include "characters/HealtyBarExtras.h"

#include "platform/core/CloneContext.h"

namespace Menu {

void HealtyBarExtras::ShowName(const std::string& name) {
    if (PlayerName)
        PlayerName->SetContent(name);
}

void HealtyBarExtras::ShowHealth(int health) {
    if (PlayerHP)
        PlayerHP->SetContent(std::to_string(health));
}

void HealtyBarExtras::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const HealtyBarExtras&>(source);
    PlayerName = context.Map(s.PlayerName);
    PlayerHP = context.Map(s.PlayerHP);
}

} // namespace Menu
