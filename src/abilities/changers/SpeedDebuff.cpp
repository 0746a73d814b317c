#include "abilities/changers/SpeedDebuff.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void SpeedDebuff::OnAdd() {
    float& speed = CurrentCharacter()->Stats().Speed;
    speed = Devide ? speed / static_cast<float>(Modificator) : speed - static_cast<float>(Modificator);
    PlayFx(_fx);
}

void SpeedDebuff::OnEnd() {
    float& speed = CurrentCharacter()->Stats().Speed;
    speed = Devide ? speed * static_cast<float>(Modificator) : speed + static_cast<float>(Modificator);
    StopFx(_fx);
}

void SpeedDebuff::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const SpeedDebuff&>(source);
    Endless = s.Endless;
    Second = s.Second;
    Devide = s.Devide;
    Modificator = s.Modificator;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
