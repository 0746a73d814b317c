/*
 * Writes the name and health number into the bar's texts only when called; nothing here polls.
 */
#include "characters/HealtyBarExtras.h"

namespace Menu {

void HealtyBarExtras::ShowName(const std::string& name) {
    if (PlayerName)
        PlayerName->SetContent(name);
}

void HealtyBarExtras::ShowHealth(int health) {
    if (PlayerHP)
        PlayerHP->SetContent(std::to_string(health));
}

} // namespace Menu
