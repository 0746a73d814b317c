/*
 * Lowers the carrier's speed on attach and applies the inverse on removal.
 */
#include "abilities/changers/SpeedDebuff.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"

namespace Abilities {

void SpeedDebuff::OnAdd() {
    float& speed = CurrentCharacter()->Stats().Speed;
    // With Modificator 2, a speed of 6 becomes 3 divided or 4 lowered.
    speed = Devide ? speed / static_cast<float>(Modificator) : speed - static_cast<float>(Modificator);
    PlayFx(_fx);
}

void SpeedDebuff::OnEnd() {
    float& speed = CurrentCharacter()->Stats().Speed;
    speed = Devide ? speed * static_cast<float>(Modificator) : speed + static_cast<float>(Modificator);
    StopFx(_fx);
}

} // namespace Abilities
