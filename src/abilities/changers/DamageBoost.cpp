#include "abilities/changers/DamageBoost.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void DamageBoost::OnAdd() {
    CurrentCharacter()->Stats().Damage += Modificator;
    PlayFx(_fx);
}

void DamageBoost::OnEnd() {
    CurrentCharacter()->Stats().Damage -= Modificator;
    StopFx(_fx);
}

void DamageBoost::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const DamageBoost&>(source);
    Endless = s.Endless;
    Second = s.Second;
    Modificator = s.Modificator;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
