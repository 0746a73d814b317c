/*
 * Requests the "Menu" scene once on start, without retrying a refusal.
 */
#include "menu/LoadToMenu.h"

#include "menu/FancyLoad.h"

namespace Menu {

void LoadToMenu::Start() { FancyLoad::LoadScene(GetWorld(), "Menu"); }

} // namespace Menu
