/*
 * Makes all its checks before it takes money or heals, so a refused purchase changes nothing.
 */
#include "modes/BuyHeal.h"

#include "characters/Character.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

namespace Modes {

bool BuyHeal::Buy() {
    Characters::Character* player = Characters::Character::PlayerCharacter(GetWorld()).Get();
    Progression::SavedValues* saved = _valuesBalancer ? _valuesBalancer->Values : nullptr;
    if (!player || !saved)
        return false;
    // Maximum 100 and current 70 give 30 to heal; money equal to the price is enough.
    const int missing = player->Stats().Health - player->Healty();
    if (missing <= 0 || saved->Money() < _price)
        return false;
    saved->ChangeMoney(-_price);
    player->Heal(missing, true);
    return true;
}

} // namespace Modes
